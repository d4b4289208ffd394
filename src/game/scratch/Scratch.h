#pragma once
// Connects a card's scratch surface to the pointer: while the player holds a press that began on
// the surface, every frame paints and measures at the pointer (the painter and the completion
// check on the same object); once the check's progress reaches one half it runs the done action
// (every frame it stays there, until the card hides the surface). A release ends the stroke.
//
// The surface is a UI graphic (PaintedImage): the canvas maps the pointer onto it, as the card's
// camera would.
#include "engine/scene/Component.h"

#include <functional>

namespace engine {
class RenderTexturePainter;
class PaintCompleteChecker;
namespace ui {
class PaintedImage;
}
}  // namespace engine

class Scratch : public engine::Component {
    ENGINE_COMPONENT(Scratch)
public:
    // The card counts as scratched once half of its check points are gone.
    static constexpr float kScratchedProgress = 0.5f;

    engine::RenderTexturePainter* renderTexturePainter = nullptr;
    engine::PaintCompleteChecker* paintCompleteChecker = nullptr;
    engine::ui::PaintedImage* surface = nullptr;
    std::function<void()> doneCallback;

    Scratch() = default;
    Scratch(const Scratch& other) : Component(other) {}

    void SetDoneCallBack(std::function<void()> action) { doneCallback = std::move(action); }
    float Progress() const;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void EndStroke();
};
