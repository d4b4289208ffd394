#pragma once
// Press feedback of a widget: a squash and stretch (or a grow that stays, with canntRecovery)
// on unscaled time when the pointer goes down on it, and the down and click events.
#include "engine/scene/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

#include <functional>

class UITouchScale : public engine::Component, public engine::ui::PointerPressHandler {
    ENGINE_COMPONENT(UITouchScale)
public:
    static constexpr float kPressSeconds = 0.3f;

    std::string targetPath;  // child path of the animated object; this object when empty
    float changeScale = 0.14f;
    bool animable = true;
    bool canntRecovery = false;
    engine::Vec3 baseScale{1.0f, 1.0f, 1.0f};
    std::function<void()> animComplete;
    engine::ui::UiEvent<> onTouchDown;
    engine::ui::UiEvent<> onTouchClick;

    UITouchScale() = default;
    UITouchScale(const UITouchScale& other)
        : Component(other), targetPath(other.targetPath), changeScale(other.changeScale), animable(other.animable),
          canntRecovery(other.canntRecovery), baseScale(other.baseScale) {}

    // Enabled, and the widget's button and toggle (when it has them) interactable and enabled.
    bool IsTouchEnabled() const;
    void PlayPressAnim(float duration = kPressSeconds);
    engine::Transform& Target() const;

    void OnPointerDown(const engine::ui::PointerEventData& event) override;
    void OnPointerUp(const engine::ui::PointerEventData& event) override;

    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;

private:
    engine::Sequence anim_;
};
