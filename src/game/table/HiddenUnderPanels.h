#pragma once
// A canvas of the table's effects (the collected coins' numbers and coins, the prize icons' flights)
// draws over the main screen, but never over a popup or a full-screen panel: while one is open
// over the table (the game holds for it), the canvas fades out, and back in once it closes. What
// the effects pay is paid all the same; only the picture waits.
//
// Prefab: { "type": "HiddenUnderPanels" } on the canvas's root object.
#include "engine/scene/Component.h"

namespace engine::ui { class CanvasGroup; }

class HiddenUnderPanels : public engine::Component {
    ENGINE_COMPONENT(HiddenUnderPanels)
public:
    static constexpr float kFadeSeconds = 0.15f;

    HiddenUnderPanels() = default;
    HiddenUnderPanels(const HiddenUnderPanels& other) : Component(other) {}

    void Awake() override;
    void LateUpdate() override;

private:
    engine::ui::CanvasGroup* group_ = nullptr;  // on this object, found or added at Awake
};
