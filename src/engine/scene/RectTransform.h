#pragma once
// Layout of a UI object inside its parent's rectangle, as plain data. The UI module computes
// rectangles from it; positions are in canvas units (the 1080 x 1920 reference).
#include "engine/core/Math.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: bottom-left corner
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool operator==(const Rect&) const = default;
};

struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};

    // The rectangle of this object given its parent's rectangle (same units, y up).
    Rect Compute(const Rect& parent) const {
        Vec2 aMin{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
        Vec2 aMax{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
        Vec2 size = (aMax - aMin) + sizeDelta;
        Vec2 anchorRef = aMin + (aMax - aMin) * pivot;
        Vec2 pivotPos = anchorRef + anchoredPosition;
        return {pivotPos.x - size.x * pivot.x, pivotPos.y - size.y * pivot.y, size.x, size.y};
    }
};

}  // namespace engine
