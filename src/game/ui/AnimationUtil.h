#pragma once
// The panels' window animations on a panel built as child 0 the full-screen dimmer, child 1 the
// content, child 2 an input blocker (inactive at rest). Each checks that structure first and,
// without it, logs and runs neither the animation nor its callback.
#include "engine/tween/Sequence.h"

#include <functional>

namespace engine {
class GameObject;
class Transform;
namespace ui {
class CanvasGroup;
}
}  // namespace engine

struct WindowAnimDef {
    float dimmerFadeIn = 0.05f;  // the window opening; the pop opening of UIAnimation takes 0.1 s
    bool fitDimmer = true;       // recolour the dimmer and stretch it over the notch band
    float contentFadeOutAt = 0.1f;  // the window closing; the pop closing starts its fade at 0.05 s
};

class AnimationUtil {
public:
    static constexpr float kDimmerAlpha = 172.0f / 255.0f;

    static void ShowWindowAnim(engine::Transform& panel, std::function<void()> callback,
                               const WindowAnimDef& def = {});
    static void HideWindowAnim(engine::Transform& panel, std::function<void()> callback,
                               const WindowAnimDef& def = {});

    // The group alpha of an object, added when it has none.
    static engine::ui::CanvasGroup& GroupOf(engine::GameObject& object);
    static engine::Tween FadeGroup(engine::ui::CanvasGroup& group, float alpha, float duration);

private:
    static bool HasWindowStructure(engine::Transform& panel);
};
