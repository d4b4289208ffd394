#pragma once
// The layout pass: every active object under a canvas with its rectangle, opacity, clip and
// input flags, in draw order. Drawing and pointer routing each walk it once per frame; it is
// rebuilt from the scene each time, so a change made in Update shows in the same frame.
//
// How an object is placed: its RectTransform (or, without one, its parent's whole rectangle),
// then moved by Transform::localPosition (x, y, in canvas units) and scaled by
// Transform::localScale (x, y) about its pivot. Scale applies to the whole subtree, as the
// opening animation of a popup needs. Rotation is not applied to UI rectangles.
#include "engine/scene/GameObject.h"
#include "engine/core/Math.h"
#include "engine/scene/RectTransform.h"

#include <optional>
#include <vector>

namespace engine::ui {

class Canvas;

// Scale then offset: p -> p * scale + offset.
struct UiAffine {
    Vec2 scale{1.0f, 1.0f};
    Vec2 offset{0.0f, 0.0f};
    Vec2 Apply(Vec2 p) const { return p * scale + offset; }
    Rect Apply(const Rect& r) const;
};

// An object's own rectangle, in the space its children are laid out in, and the map from that
// space to the canvas.
struct UiFrame {
    Rect local;
    UiAffine toCanvas;
    Rect CanvasRect() const { return toCanvas.Apply(local); }
};

struct UiNode {
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;  // the root canvas
    UiFrame frame;
    Rect rect;                 // canvas units
    float alpha = 1.0f;        // product of the canvas groups above and on it
    bool blocksRaycasts = true;
    bool interactable = true;
    std::optional<Rect> clip;  // canvas units; the intersection of the masks above and on it
};

class UiTree {
public:
    static UiFrame RootFrame(const Canvas& canvas);
    static UiFrame ChildFrame(const UiFrame& parent, const GameObject& child);

    // Every active object under an active canvas, in draw order: root canvases by sortOrder,
    // each depth-first with later siblings after (on top of) earlier ones.
    static std::vector<UiNode> Build();
    // One object's node (as Build would give it); none when it is not under an active canvas.
    // Works for inactive objects too (their rectangle is where they would be).
    static std::optional<UiNode> NodeOf(const GameObject& object);
};

}  // namespace engine::ui
