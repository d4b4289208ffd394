/*
 * Registers the widget types and connects UI drawing to the renderer. Install adds an overlay
 * whose callback runs UiRenderer, and Uninstall removes it by the id kept in between. Registration
 * touches no overlay, so the two can be done separately.
 */
#include "engine/ui/UiSystem.h"

#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PaintedImage.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiRenderer.h"

namespace engine {
namespace {

// Zero stands for no overlay installed.
int& OverlayId() {
    static int id = 0;
    return id;
}

}  // namespace

void RegisterUiComponents() {
    ComponentRegistry::Register<ui::Canvas>();
    ComponentRegistry::Register<ui::CanvasGroup>();
    ComponentRegistry::Register<ui::RectMask>();
    ComponentRegistry::Register<ui::Image>();
    ComponentRegistry::Register<ui::Text>();
    ComponentRegistry::Register<ui::RawImage>();
    ComponentRegistry::Register<ui::PaintedImage>();
    ComponentRegistry::Register<ui::Button>();
    ComponentRegistry::Register<ui::Toggle>();
    ComponentRegistry::Register<ui::ToggleGroup>();
    ComponentRegistry::Register<ui::InputField>();
}

void UiSystem::Install(int overlayOrder) {
    // Removes the earlier overlay while its id is still known; otherwise the UI would be drawn
    // twice.
    Uninstall();
    // Drops any press recorded before, so its release cannot click.
    UiInput::Reset();
    OverlayId() = Renderer::AddOverlay([](SpriteBatch& batch) { ui::UiRenderer::Draw(batch); }, overlayOrder);
}

void UiSystem::Uninstall() {
    if (OverlayId()) Renderer::RemoveOverlay(OverlayId());
    // Makes a second Uninstall do nothing.
    OverlayId() = 0;
}

}  // namespace engine
