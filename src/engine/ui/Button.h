#pragma once
// A clickable element: a press and a release on it call `onClick`. While pressed it shrinks a
// little and tints the graphic on its object; while not interactable it shows `disabledColor`.
//
// Prefab fields: { "type": "Button", "interactable": true, "pressedScale": 0.92,
//   "pressedColor": [0.78,0.78,0.78,1], "disabledColor": [0.78,0.78,0.78,0.5] }
#include "engine/scene/Component.h"
#include "engine/scene/Interaction.h"
#include "engine/core/Math.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Button : public Component, public PointerClickHandler {
    ENGINE_COMPONENT(Button)
public:
    bool interactable = true;
    float pressedScale = 0.92f;  // 1 = no scale feedback
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    UiEvent<> onClick;

    Button() = default;
    Button(const Button& other) = default;

    // Interactable, active and enabled, and no canvas group above forbids it.
    bool IsInteractable() const override;
    void OnPointerClick() override;

    // Press feedback, from the pointer router.
    void SetPressed(bool pressed);
    bool pressed() const { return pressed_; }

    void LateUpdate() override;
    void OnDisable() override;
    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;

private:
    void ApplyTint();
    bool pressed_ = false;
    Vec3 restScale_{1.0f};
};

}  // namespace engine::ui
