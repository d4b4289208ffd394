/*
 * Feeds each pointer position to a painter and a progress check together, so that what looks
 * scratched and what counts as scratched stay in step. Awake looks up the three parts on the
 * object; if one is missing, Update does nothing. Losing the press and being disabled both end in
 * EndStroke.
 */
#include "game/scratch/Scratch.h"

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/render/PaintCompleteChecker.h"
#include "engine/render/RenderTexturePainter.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PaintedImage.h"
#include "engine/ui/UiInput.h"

void Scratch::Awake() {
    renderTexturePainter = gameObject()->GetComponent<engine::RenderTexturePainter>();
    paintCompleteChecker = gameObject()->GetComponent<engine::PaintCompleteChecker>();
    surface = gameObject()->GetComponent<engine::ui::PaintedImage>();
    if (!renderTexturePainter || !paintCompleteChecker || !surface) {
        engine::Log::Error("Scratch on {}: needs a RenderTexturePainter, a PaintCompleteChecker and a PaintedImage "
                           "on its object; the card cannot be scratched",
                           gameObject()->Path());
        return;
    }
    paintCompleteChecker->Reset();
}

float Scratch::Progress() const { return paintCompleteChecker ? paintCompleteChecker->Progress() : 0.0f; }

void Scratch::Update() {
    if (!renderTexturePainter || !paintCompleteChecker || !surface) return;
    const engine::GameObject* pressed = engine::UiInput::PressedObject();
    if (!engine::Input::PointerHeld() || pressed != gameObject()) {
        // Runs on every frame without a press on this object, so EndDraw must bear being called
        // with no stroke open.
        EndStroke();
        return;
    }
    renderTexturePainter->Init();  // at once, should this frame come before the painter's own start
    // A position that maps to no local point is skipped, yet the stroke stays open.
    if (auto local = surface->LocalPoint(engine::Input::PointerPosition())) {
        renderTexturePainter->DrawingAt(*local);
        paintCompleteChecker->DrawingAt(*local);
    }
    if (paintCompleteChecker->Progress() >= kScratchedProgress && doneCallback) doneCallback();
}

void Scratch::OnDisable() { EndStroke(); }

void Scratch::EndStroke() {
    if (renderTexturePainter) renderTexturePainter->EndDraw();
    if (paintCompleteChecker) paintCompleteChecker->EndDraw();
}
