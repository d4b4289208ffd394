/*
 * Stores a toggle's state and carries each change to its picture, listeners and group. A click
 * goes through SetIsOn, which asks the group before switching off and tells it after switching on;
 * Apply does the change itself. Group membership is held on both sides, so SetGroup and OnDestroy
 * take this toggle off the group's list as they change the pointer.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/JsonFields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ToggleGroup.h"

#include <nlohmann/json.hpp>

namespace engine::ui {

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == isOn_) return;
    if (!on && group_ && !group_->allowSwitchOff && group_->ActiveToggle() == this) return;  // one stays on
    Apply(on, notify);
    // Runs after Apply: when B replaces A, B's listeners hear true before A's hear false.
    if (on && group_) group_->NotifyOn(this, notify);
}

void Toggle::Apply(bool on, bool notify) {
    isOn_ = on;
    ShowGraphic();
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
    if (graphicPath.empty() || !gameObject()) return;
    if (GameObject* g = gameObject()->Find(graphicPath)) g->SetActive(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_ == group) return;
    if (group_) group_->Remove(this);
    group_ = group;
    if (!group_) return;
    // Added first, at the end of the list, so ActiveToggle finds an earlier member that is on
    // before this one.
    group_->Add(this);
    // Joining a group that already has a toggle on: this one gives way.
    if (isOn_ && group_->ActiveToggle() != this) Apply(false, false);
}

bool Toggle::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(*gameObject());
}

void Toggle::OnPointerClick() {
    if (!IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::Awake() {
    if (!group_ && gameObject()->parent())
        if (auto* g = gameObject()->parent()->GetComponent<ToggleGroup>()) SetGroup(g);
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (group_) group_->Remove(this);
    group_ = nullptr;
}

void Toggle::Load(const nlohmann::json& f) {
    // Written straight to the field: no listener or group hears of it, and the picture waits for
    // ShowGraphic.
    json_fields::Read(f, "Toggle", "isOn", isOn_);
    json_fields::Read(f, "Toggle", "interactable", interactable);
    json_fields::Read(f, "Toggle", "graphic", graphicPath);
}

void Toggle::Save(nlohmann::json& f) const {
    f["isOn"] = isOn_;
    f["interactable"] = interactable;
    f["graphic"] = graphicPath;
}

}  // namespace engine::ui
