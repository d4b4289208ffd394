#pragma once
// Pointer routing for the UI, once a frame after the platform's input is read:
//
//   - A press goes to the top-most raycast target under the pointer (later siblings and higher
//     canvases first; masks clip what can be hit; objects under a canvas group that does not
//     block raycasts are passed over). Any such target blocks what lies below it, whether or
//     not it reacts, so a popup's dimmer stops taps on the table.
//   - From the hit object up its parents, the first click handler (button, toggle, input field)
//     is the one pressed; a release over that same handler, still interactable, is its click.
//   - The first PointerPressHandler at or above the hit object follows the hold (down, drag
//     every frame, up).
//   - A press that does not land on an input field ends the edit of the focused one.
//
// Layout and routing need no GL: they run headless against Window's virtual size.
#include "engine/scene/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class UiInput {
public:
    // The router's step; UiSystem::Install runs it in the input phase.
    static void Process();

    // The raycast target at a point (window pixels), or null.
    static GameObject* Raycast(Vec2 windowPixels);
    static bool IsPointerOverUi(Vec2 windowPixels) { return Raycast(windowPixels) != nullptr; }
    // Whether the press being held (or the last one, in the frame of its release) landed on a UI
    // target: the table's own tap handling ignores such presses.
    static bool PointerOverUi();
    // What the current press landed on while it is held (null when not held or over nothing).
    static GameObject* PressedObject();
    // The pointer in a canvas's units (bottom-left origin); the root canvas of `object`.
    static Vec2 PointerCanvasPosition(const GameObject& underCanvas);

    // A tap at a point of the screen (0..1, origin top-left): press now, release next frame.
    static void SimulateTap(Vec2 normalisedScreenPoint);

    // Forgets the press in progress (tests, engine reset).
    static void Reset();
};

}  // namespace engine
