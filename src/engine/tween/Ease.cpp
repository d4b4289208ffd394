// The classic easing polynomials and their sine, back (overshoot 1.70158) and bounce relatives.
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;            // about 10% overshoot
constexpr float kBackInOut = kBack * 1.525f;  // the same overshoot on each half

// n equals d squared, which makes the hops join at exactly 1: at t = 1/d the first gives n/d² = 1.
// The second is centred on 1.5/d and reaches 0.5/d to either side, so it runs from 0.25 + 0.75 = 1
// down to 0.75 and back to 1. Changing one constant alone breaks the joins.
float OutBounce(float t) {
    // Four parabolic hops, each lower than the last.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Indexed by the enum's value, so the order must match Ease exactly: "OutQuad" is entry 2, as
// Ease::OutQuad is 2. A new curve goes at the same place in both lists.
constexpr std::array<std::string_view, 16> kNames = {
    "Linear",  "InQuad",  "OutQuad",   "InOutQuad", "InCubic",  "OutCubic",  "InOutCubic", "InSine",
    "OutSine", "InOutSine", "InBack", "OutBack", "InOutBack", "InBounce", "OutBounce", "InOutBounce",
};

}  // namespace

// The negated comparison also catches NaN, which yields 0 instead of spreading into the tweened
// value.
float EaseValue(Ease ease, float t) {
    // The ends are exact, so a finished tween lands on its end value whatever the curve.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        // The second half mirrors the first about (0.5, 0.5): t = 0.25 gives 0.125 and t = 0.75
        // gives 1 - 0.25 * 0.5 = 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) * 0.5f;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) * 0.5f;
        case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) * 0.5f;
        case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            // With u running from -1 to 0, t = 0.5 gives 1 - 0.338 + 0.425, about 1.088: already
            // past the end value before settling back on it.
            float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            float u = 2.0f * t;
            if (t < 0.5f) return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) * 0.5f;
            // Shifts u to the range -1 to 0 for the mirrored half; both halves meet at 0.5 when t
            // = 0.5.
            u -= 2.0f;
            return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) * 0.5f;
        }
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    }
    // Reached only by a value outside the enum, which then plays as Linear; EaseName falls back
    // the same way.
    return t;
}

// The match is exact and case-sensitive, so "inquad" finds nothing.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    // A negative value turns into a huge index here, so the one upper bound check covers both
    // sides.
    auto i = static_cast<size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view("Linear");
}

}  // namespace engine
