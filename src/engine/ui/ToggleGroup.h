#pragma once
// Makes the toggles that join it exclusive: turning one on turns the others off. Without
// `allowSwitchOff` one of them always stays on (a click on the one that is on does nothing).
// Toggles join the group on their direct parent when they wake, or through Toggle::SetGroup.
#include "engine/scene/Component.h"

#include <vector>

namespace engine::ui {

class Toggle;

class ToggleGroup : public Component {
    ENGINE_COMPONENT(ToggleGroup)
public:
    bool allowSwitchOff = false;

    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& other) : Component(other), allowSwitchOff(other.allowSwitchOff) {}

    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;  // the first one on, or null
    const std::vector<Toggle*>& toggles() const { return toggles_; }

    void OnDestroy() override;
    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;

private:
    friend class Toggle;
    void Add(Toggle* toggle);
    void Remove(Toggle* toggle);
    // Turns every other member off.
    void NotifyOn(Toggle* on, bool notify);

    std::vector<Toggle*> toggles_;
};

}  // namespace engine::ui
