#pragma once
// One pointer (the mouse, or the first finger: SDL turns touches into mouse events and we ignore
// every further finger), the back key (Escape) and typed text, as seen this frame.
//
// Positions are window pixels with the origin at the top-left corner, y growing downwards.
// A press and its release never land in the same frame: a release that arrives in the frame of
// its press waits for the next one, so every press is seen down, then held, then up.
//
// The test driver injects input through the Simulate functions; they work with no window
// (headless), against Window::Size().
#include "engine/core/Math.h"

#include <string>

union SDL_Event;

namespace engine {

class Input {
public:
    // --- this frame's state ---
    static bool PointerDown();  // pressed this frame
    static bool PointerHeld();  // down now (also true in the frame of the press)
    static bool PointerUp();    // released this frame
    static Vec2 PointerPosition();
    static bool BackKeyDown();  // Escape / Android back, this frame

    // Text for a focused input field: UTF-8 typed this frame, and the editing keys.
    static void StartTextInput();
    static void StopTextInput();
    static bool TextInputActive();
    static const std::string& TextTyped();
    static int BackspaceCount();
    static bool EnterPressed();

    // --- test driver ---
    // A point of the screen in [0,1] x [0,1] (0,0 = top-left) -> a press / release there.
    static void SimulatePointerDown(Vec2 normalised);
    static void SimulatePointerUp(Vec2 normalised);
    static void SimulatePointerMove(Vec2 normalised);
    // Press now, release on the next frame.
    static void SimulateTap(Vec2 normalised);
    static void SimulateBackKey();
    static void SimulateText(const std::string& utf8);
    static void SimulateBackspace();
    static void SimulateEnter();
    static Vec2 ToWindowPixels(Vec2 normalised);

    // --- the loop ---
    // Clears the per-frame flags and applies queued input. The loop calls it once per frame,
    // before Window::PollEvents (with or without a window).
    static void BeginFrame();
    // An SDL event of this frame (Window::PollEvents hands them over).
    static void HandleEvent(const SDL_Event& event);
    // Forgets all state and queued input (tests).
    static void Reset();
};

}  // namespace engine
