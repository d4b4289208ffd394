#pragma once
// Named easing curves: f(0) = 0 and f(1) = 1 exactly; the Back curves overshoot in between.
// Names (for prefabs and configuration) are the enumerator names: "Linear", "InOutBack", ...
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The curve a tween gets when its maker names none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress for linear progress t; t is clamped to [0, 1].
float EaseValue(Ease ease, float t);
// "InOutBack" -> Ease::InOutBack; nullopt for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace engine
