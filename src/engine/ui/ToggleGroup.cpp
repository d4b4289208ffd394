/*
 * Keeps the member toggles in joining order, without owning them, and switches the others off when
 * one goes on. The active toggle is not recorded but searched for in the members' own states.
 * Toggle::SetGroup fills the list, and Toggle::SetIsOn starts the switching.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/scene/JsonFields.h"
#include "engine/ui/Toggle.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine::ui {

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::Add(Toggle* toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.push_back(toggle);
}

void ToggleGroup::Remove(Toggle* toggle) { std::erase(toggles_, toggle); }

void ToggleGroup::NotifyOn(Toggle* on, bool notify) {
    const auto members = toggles_;  // a listener may leave the group
    // Uses Apply because SetIsOn could refuse: with A listed before B and both on, A still counts
    // as the active toggle.
    for (Toggle* t : members)
        if (t != on && t->isOn()) t->Apply(false, notify);
}

void ToggleGroup::OnDestroy() {
    // Clears the back pointers so that toggles outliving the group do not call into it.
    for (Toggle* t : toggles_) t->group_ = nullptr;
    toggles_.clear();
}

void ToggleGroup::Load(const nlohmann::json& f) { json_fields::Read(f, "ToggleGroup", "allowSwitchOff", allowSwitchOff); }
void ToggleGroup::Save(nlohmann::json& f) const { f["allowSwitchOff"] = allowSwitchOff; }

}  // namespace engine::ui
