/*
 * Shows a press by shrinking the object and tinting its Graphic, and passes permitted clicks on to
 * onClick. SetPressed changes the scale once per transition, while the tint is worked out afresh
 * in each LateUpdate from the current state. A change of `interactable` or of a group above
 * therefore needs no notification.
 */
#include "engine/ui/Button.h"

#include "engine/scene/JsonFields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

#include <nlohmann/json.hpp>

namespace engine::ui {

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(*gameObject());
}

void Button::OnPointerClick() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::SetPressed(bool pressed) {
    // Without this guard a second press would store the shrunken scale as the rest scale: from 1
    // with a factor of 0.92 it would go to 0.92, then 0.8464.
    if (pressed == pressed_) return;
    pressed_ = pressed;
    Transform& t = gameObject()->transform();
    if (pressed) {
        restScale_ = t.localScale;
        t.localScale = restScale_ * pressedScale;
    } else {
        t.localScale = restScale_;
    }
    ApplyTint();
}

void Button::ApplyTint() {
    auto* graphic = gameObject()->GetComponent<Graphic>();
    if (!graphic) return;
    graphic->tint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}

// The tint follows `interactable` (and canvas groups) however they were changed.
void Button::LateUpdate() { ApplyTint(); }

void Button::OnDisable() {
    // The release comes first because it ends in ApplyTint, which would overwrite the white set
    // below.
    SetPressed(false);
    if (auto* graphic = gameObject()->GetComponent<Graphic>()) graphic->tint = Color::White();
}

void Button::Load(const nlohmann::json& f) {
    json_fields::Read(f, "Button", "interactable", interactable);
    json_fields::Read(f, "Button", "pressedScale", pressedScale);
    json_fields::ReadColor(f, "Button", "normalColor", normalColor);
    json_fields::ReadColor(f, "Button", "pressedColor", pressedColor);
    json_fields::ReadColor(f, "Button", "disabledColor", disabledColor);
}

void Button::Save(nlohmann::json& f) const {
    f["interactable"] = interactable;
    f["pressedScale"] = pressedScale;
    f["normalColor"] = json_fields::ColorJson(normalColor);
    f["pressedColor"] = json_fields::ColorJson(pressedColor);
    f["disabledColor"] = json_fields::ColorJson(disabledColor);
}

}  // namespace engine::ui
