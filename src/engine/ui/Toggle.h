#pragma once
// An on/off switch: a click flips it (within a group: see ToggleGroup). The child named by
// `graphicPath` (a check mark) is shown while on; `onValueChanged` hears every change.
//
// Prefab fields: { "type": "Toggle", "isOn": false, "interactable": true, "graphic": "Checkmark" }
#include "engine/scene/Component.h"
#include "engine/scene/Interaction.h"
#include "engine/ui/UiEvent.h"

#include <string>

namespace engine::ui {

class ToggleGroup;

class Toggle : public Component, public PointerClickHandler {
    ENGINE_COMPONENT(Toggle)
public:
    bool interactable = true;
    std::string graphicPath = "Checkmark";  // child path of the "on" picture; empty: none
    UiEvent<bool> onValueChanged;

    Toggle() = default;
    Toggle(const Toggle& other)
        : Component(other), interactable(other.interactable), graphicPath(other.graphicPath), isOn_(other.isOn_) {}

    bool isOn() const { return isOn_; }
    // Sets the state; in a group without allowSwitchOff, the last toggle on cannot go off.
    void SetIsOn(bool on, bool notify = true);
    void SetIsOnWithoutNotify(bool on) { SetIsOn(on, false); }
    void SetGroup(ToggleGroup* group);
    ToggleGroup* group() const { return group_; }

    bool IsInteractable() const override;
    void OnPointerClick() override;

    void Awake() override;
    void OnDestroy() override;
    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;

private:
    friend class ToggleGroup;
    void Apply(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    ToggleGroup* group_ = nullptr;
};

}  // namespace engine::ui
