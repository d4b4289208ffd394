/*
 * Converts between world positions, canvas points and the anchored positions used by effects. The
 * conversions go through the first root canvas and fall back to the reference size or the screen
 * centre when something they need is absent, so callers get a usable point.
 */
#include "game/table/EffectSpace.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace {

engine::ui::Canvas* RootCanvas() {
    auto roots = engine::ui::Canvas::Roots();
    return roots.empty() ? nullptr : roots.front();
}

}  // namespace

engine::Vec2 EffectSpace::ScreenSize() {
    if (auto* canvas = RootCanvas()) return canvas->Size();
    return engine::ui::Canvas::kReference;
}

engine::Vec2 EffectSpace::WorldToCanvas(const engine::Vec3& world) {
    engine::Camera* camera = engine::Camera::Main();
    engine::ui::Canvas* canvas = RootCanvas();
    if (camera == nullptr || canvas == nullptr) return ScreenSize() * 0.5f;
    const engine::Vec3 screen = camera->WorldToScreenPoint(world);
    return canvas->ScreenToCanvas({screen.x, screen.y});
}

engine::Vec2 EffectSpace::PointOf(const engine::GameObject* object) {
    if (object == nullptr) return ScreenSize() * 0.5f;
    // A UI object for which the canvas gives no rectangle falls through to its world position.
    if (object->rectTransform() != nullptr)
        if (auto rect = engine::ui::Canvas::RectOf(*object)) return rect->center();
    return WorldToCanvas(object->transform().position());
}

engine::Vec2 EffectSpace::CanvasToTopAnchored(const engine::Vec2& canvas) {
    const engine::Vec2 screen = ScreenSize();
    // On a 1080 x 1920 canvas the centre (540, 960) becomes (0, -960).
    return {canvas.x - screen.x / 2.0f, canvas.y - screen.y};
}

float EffectSpace::NumberSpan() {
    const float screen = ScreenSize().x;
    // Zero means no span was set; a span of 1400 on a 1080 wide screen is cut to 1080.
    return numberSpan_ > 0.0f ? std::min(numberSpan_, screen) : screen;
}
