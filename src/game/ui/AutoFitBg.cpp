#include "game/ui/AutoFitBg.h"

#include "engine/platform/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

void AutoFitBg::Fit() {
    engine::RectTransform* rect = gameObject()->rectTransform();
    if (!rect) rect = &gameObject()->AddRectTransform();
    auto* canvas = engine::ui::Canvas::Of(*gameObject());
    const float H = static_cast<float>(std::max(1, engine::Window::Height()));
    const float N = static_cast<float>(engine::ui::Canvas::NotchHeight());
    const float canvasHeight = canvas ? canvas->Size().y : engine::ui::Canvas::kReference.y;
    rect->anchorMin = {0.0f, -N / (H - N)};
    rect->anchorMax = {1.0f, 1.0f};
    rect->sizeDelta = {0.0f, 0.0f};
    // The lower anchor reaches the band's height below the screen; moving the rectangle up by
    // that height (the band's half from the anchors' centre, twice) lays it over the whole screen.
    rect->anchoredPosition = {0.0f, N * canvasHeight / H};
    gameObject()->transform().localPosition = {0, 0, 0};
}
