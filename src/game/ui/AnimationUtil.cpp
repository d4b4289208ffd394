/*
 * Opens and closes panels by fading the dimmer while the content scales and fades in a sequence of
 * its own. Both directions first check the panel's children, then set the start values, switch the
 * input blocker on and let the sequence's last step release it and call back. The start values are
 * set on every call, so a panel can be shown again after it was hidden at half size and zero
 * alpha.
 */
#include "game/ui/AnimationUtil.h"

#include "game/ui/AutoFitBg.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

// Must pass before children 0 to 2 are fetched. Only the count is checked, not what the children
// are.
bool AnimationUtil::HasWindowStructure(engine::Transform& panel) {
    if (panel.gameObject()->childCount() >= 3) return true;
    engine::Log::Error("结构不对!不能使用此动画");
    return false;
}

engine::ui::CanvasGroup& AnimationUtil::GroupOf(engine::GameObject& object) {
    if (auto* group = object.GetComponent<engine::ui::CanvasGroup>()) return *group;
    return *object.AddComponent<engine::ui::CanvasGroup>();
}

engine::Tween AnimationUtil::FadeGroup(engine::ui::CanvasGroup& group, float alpha, float duration) {
    engine::ui::CanvasGroup* g = &group;
    return engine::Tweens::To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, duration,
                              {.target = g});
}

void AnimationUtil::ShowWindowAnim(engine::Transform& panel, std::function<void()> callback,
                                   const WindowAnimDef& def) {
    if (!HasWindowStructure(panel)) return;
    engine::GameObject* go = panel.gameObject();
    engine::GameObject* dimmer = go->GetChild(0);
    engine::GameObject* content = go->GetChild(1);
    // Kept as a reference that the final callback tests, since the blocker may be gone by the time
    // the animation ends.
    engine::ObjectRef blocker = go->GetChild(2);

    if (def.fitDimmer) {
        if (auto* image = dimmer->GetComponent<engine::ui::Image>()) image->color = {0, 0, 0, kDimmerAlpha};
        // Added only when absent, so repeated openings do not pile up components.
        if (!dimmer->GetComponent<AutoFitBg>()) dimmer->AddComponent<AutoFitBg>();
    }
    auto& dimmerGroup = GroupOf(*dimmer);
    dimmerGroup.alpha = 0;
    FadeGroup(dimmerGroup, 1, def.dimmerFadeIn);

    auto& contentGroup = GroupOf(*content);
    contentGroup.alpha = 0;
    blocker->SetActive(true);

    content->transform().localScale = {0.5f, 0.5f, 1.0f};
    engine::Sequence s = engine::Tweens::NewSequence({.target = content});
    // Grows from half size to 1.2 in 0.2 s and settles to 1 in 0.05 s. The fade is inserted at
    // time 0, so it runs beside the growth and does not lengthen the 0.25 s.
    s.Append(engine::Tweens::Scale(content->transform(), {1.2f, 1.2f, 1.0f}, 0.2f))
        .Append(engine::Tweens::Scale(content->transform(), {1.0f, 1.0f, 1.0f}, 0.05f))
        .Insert(0.0f, FadeGroup(contentGroup, 1, 0.2f))
        .AppendCallback([blocker, callback] {
            // Input is released first, so a callback that switches the blocker on again has the
            // last word.
            if (blocker) blocker->SetActive(false);
            if (callback) callback();
        });
}

void AnimationUtil::HideWindowAnim(engine::Transform& panel, std::function<void()> callback,
                                   const WindowAnimDef& def) {
    if (!HasWindowStructure(panel)) return;
    engine::GameObject* go = panel.gameObject();
    engine::GameObject* dimmer = go->GetChild(0);
    engine::GameObject* content = go->GetChild(1);
    engine::ObjectRef blocker = go->GetChild(2);

    auto& dimmerGroup = GroupOf(*dimmer);
    dimmerGroup.alpha = 1;
    FadeGroup(dimmerGroup, 0, 0.1f);
    blocker->SetActive(true);

    content->transform().localScale = {1, 1, 1};
    auto& contentGroup = GroupOf(*content);
    contentGroup.alpha = 1;
    engine::Sequence s = engine::Tweens::NewSequence({.target = content});
    // Swells to 1.2 in 0.05 s, then shrinks to half in 0.2 s. With the default start of 0.1 s the
    // fade ends at 0.3 s, 0.05 s after the shrink.
    s.Append(engine::Tweens::Scale(content->transform(), {1.2f, 1.2f, 1.0f}, 0.05f))
        .Append(engine::Tweens::Scale(content->transform(), {0.5f, 0.5f, 1.0f}, 0.2f))
        .Insert(def.contentFadeOutAt, FadeGroup(contentGroup, 0, 0.2f))
        .AppendCallback([blocker, callback] {
            // Here the callback comes first, so input stays blocked while it runs.
            if (callback) callback();
            if (blocker) blocker->SetActive(false);
        });
}
