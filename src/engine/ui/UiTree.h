#pragma once
// The layout pass: every active object under a canvas with its rectangle, opacity, clip and
// input flags, in draw order. Drawing and pointer routing each walk it once per frame; it is
// rebuilt from the scene each time, so a change made in Update shows in the same frame.
//
// How an object is placed: its RectTransform (or, without one, its parent's whole rectangle),
// then moved by Transform::localPosition (x, y, in canvas units), and turned by
// Transform::localRotation and scaled by Transform::localScale about its pivot. Rotation and
// scale apply to the whole subtree, as the opening animation of a popup or a spinning ray needs.
// The canvas sees the turned object flat, from the front: a spin about z turns the picture, a turn
// about y narrows it as a coin turning on its edge does, and an object turned edge-on vanishes.
#include "engine/scene/GameObject.h"
#include "engine/core/Math.h"
#include "engine/scene/RectTransform.h"

#include <optional>
#include <vector>

namespace engine::ui {

class Canvas;

// From an object's layout space to the canvas: an affine map of the 3D space in which each
// object lies flat (z = 0), seen along z.
struct UiTransform {
    Mat4 matrix{1.0f};
    Vec2 Apply(Vec2 p) const { return Vec2(matrix * glm::vec4(p, 0.0f, 1.0f)); }
    // The bounds of the rectangle's four corners (the rectangle itself when nothing is turned).
    Rect Apply(const Rect& r) const;
    // The layout-space point that lands on a canvas point; none when the object is seen edge-on.
    std::optional<Vec2> Inverse(Vec2 canvasPoint) const;
};

// An object's own rectangle, in the space its children are laid out in, and the map from that
// space to the canvas.
struct UiFrame {
    Rect local;
    UiTransform toCanvas;
    Rect CanvasRect() const { return toCanvas.Apply(local); }
    // Whether a canvas point lies on the object's (turned, scaled) rectangle.
    bool Contains(Vec2 canvasPoint) const;
};

struct UiNode {
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;  // the root canvas
    UiFrame frame;
    Rect rect;                 // canvas units: the bounds of the object's rectangle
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
    // each depth-first with later siblings after (on top of) earlier ones. The form with `out`
    // reuses its storage, so a steady frame allocates nothing.
    static void Build(std::vector<UiNode>& out);
    static std::vector<UiNode> Build();
    // One object's node (as Build would give it); none when it is not under an active canvas.
    // Works for inactive objects too (their rectangle is where they would be).
    static std::optional<UiNode> NodeOf(const GameObject& object);
};

}  // namespace engine::ui
