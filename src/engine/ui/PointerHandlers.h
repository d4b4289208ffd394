#pragma once
// For widgets that follow the pointer while it is held (the scratch surface): the router calls
// the nearest handler at or above the object the press landed on, in canvas units.
#include "engine/core/Math.h"
#include "engine/scene/RectTransform.h"

namespace engine::ui {

struct PointerEventData {
    Vec2 screenPosition{0.0f};  // window pixels, top-left origin
    Vec2 canvasPosition{0.0f};  // canvas units, bottom-left origin
    Vec2 localPosition{0.0f};   // canvas units from the handler's rectangle's bottom-left corner
    Rect rect;                  // the handler's rectangle, canvas units
};

class PointerPressHandler {
public:
    virtual ~PointerPressHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) {}
    // Every frame the pointer stays down after the press, wherever it is.
    virtual void OnDrag(const PointerEventData& event) {}
    virtual void OnPointerUp(const PointerEventData& event) {}
};

}  // namespace engine::ui
