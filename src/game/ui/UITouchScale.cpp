/*
 * Turns pointer presses on a widget into a scale animation and two events. Down and up both pass
 * IsTouchEnabled first; down then animates the Target() transform and raises onTouchDown, while up
 * raises onTouchClick. The presses share one sequence, anim_, so a new press replaces the running
 * one. Load and Save carry the plain settings, but not the listeners or animComplete.
 */
#include "game/ui/UITouchScale.h"

#include "engine/scene/JsonFields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

#include <nlohmann/json.hpp>

bool UITouchScale::IsTouchEnabled() const {
    if (!isActiveAndEnabled()) return false;
    if (auto* toggle = gameObject()->GetComponent<engine::ui::Toggle>())
        if (!toggle->enabled() || !toggle->IsInteractable()) return false;
    if (auto* button = gameObject()->GetComponent<engine::ui::Button>())
        if (!button->enabled() || !button->IsInteractable()) return false;
    return true;
}

engine::Transform& UITouchScale::Target() const {
    // A path that finds nothing falls back to this object's own transform, so callers get a usable
    // reference either way.
    if (!targetPath.empty())
        if (engine::GameObject* found = gameObject()->Find(targetPath)) return found->transform();
    return transform();
}

void UITouchScale::PlayPressAnim(float d) {
    engine::Transform& t = Target();
    // The old sequence goes first, or two of them would write localScale at once.
    anim_.Kill();
    const float x = baseScale.x, y = baseScale.y, c = changeScale;
    anim_ = engine::Tweens::NewSequence({.unscaled = true, .target = this});
    if (canntRecovery) {
        // This mode leaves the object enlarged, so a second press would otherwise run from 1.14 to
        // 1.14 and show nothing.
        t.localScale = baseScale;
        anim_.Append(engine::Tweens::Scale(t, baseScale * (1.0f + c), d * 0.5f, {.ease = engine::Ease::InOutBounce}));
    } else {
        // A mirrored widget (negative scale product) squashes the other way round.
        const bool upright = x * y > 0;
        // With base (1, 1) and 0.14 the scale goes to (1.14, 0.86), then (0.86, 1.14). With base
        // (-1, 1) it goes to (-1.14, 0.86), then (-0.86, 1.14), so the mirrored width also grows
        // first.
        const engine::Vec3 first = upright ? engine::Vec3(x + c, y - c, 1) : engine::Vec3(x - c, y - c, 1);
        const engine::Vec3 second = upright ? engine::Vec3(x - c, y + c, 1) : engine::Vec3(x + c, y + c, 1);
        // The steps take d/4, d/4 and d/3: for 0.3 seconds that is 0.075, 0.075 and 0.1, so
        // animComplete runs after 0.25.
        anim_.Append(engine::Tweens::Scale(t, first, d * 0.25f))
            .Append(engine::Tweens::Scale(t, second, d * 0.25f))
            .Append(engine::Tweens::Scale(t, engine::Vec3(x, y, 1), d / 3.0f));
    }
    anim_.AppendCallback([this] {
        if (animComplete) animComplete();
    });
}

void UITouchScale::OnPointerDown(const engine::ui::PointerEventData&) {
    if (!IsTouchEnabled()) return;
    if (animable) PlayPressAnim();
    onTouchDown.Invoke();
}

void UITouchScale::OnPointerUp(const engine::ui::PointerEventData& event) {
    // A click is a release over the widget itself.
    if (!IsTouchEnabled() || !event.rect.Contains(event.canvasPosition)) return;
    onTouchClick.Invoke();
}

void UITouchScale::Load(const nlohmann::json& f) {
    engine::json_fields::Read(f, "UITouchScale", "target", targetPath);
    engine::json_fields::Read(f, "UITouchScale", "changeScale", changeScale);
    engine::json_fields::Read(f, "UITouchScale", "animable", animable);
    engine::json_fields::Read(f, "UITouchScale", "canntRecovery", canntRecovery);
    // An array of any other length, or no array, leaves baseScale as it was.
    if (auto it = f.find("baseScale"); it != f.end() && it->is_array() && it->size() == 3)
        baseScale = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

void UITouchScale::Save(nlohmann::json& f) const {
    f["target"] = targetPath;
    f["changeScale"] = changeScale;
    f["animable"] = animable;
    f["canntRecovery"] = canntRecovery;
    f["baseScale"] = {baseScale.x, baseScale.y, baseScale.z};
}
