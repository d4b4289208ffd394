#pragma once
// One frame of the engine, in the fixed order every system relies on:
//   input -> fixed physics steps (+ their callbacks) -> Update -> routines waiting for the next
//   frame -> tweens -> LateUpdate -> draw -> routines waiting for the end of the frame ->
//   deferred destroys.
// Web requests finished on their worker are handed to the main thread before input.
// Modules above the scene (physics, drawing, input) plug into their phase with AddPhase.
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class RunMode { Windowed, Offscreen, Headless };

enum class Phase {
    Input,
    FixedStep,  // called once per fixed step with Time::fixedDeltaTime
    Draw,
    FrameEnd,   // after deferred destroys
};

struct EngineDef {
    RunMode mode = RunMode::Headless;
    float fixedStep = 1.0f / 50.0f;
    int maxFixedStepsPerFrame = 4;  // a long frame never makes physics spiral
};

class Engine {
public:
    static void Init(const EngineDef& def);
    static const EngineDef& Def();
    static RunMode Mode();

    // Runs one frame that lasted `unscaledDt` real seconds.
    static void RunFrame(float unscaledDt);

    static int AddPhase(Phase phase, std::function<void()> fn);
    static void RemovePhase(int id);

    // The app asks to end the loop (quit key, a second back press, the test driver).
    static void RequestQuit();
    static bool QuitRequested();

    // Fixed steps run so far (tests check the step count of long frames).
    static long long FixedStepCount();

    // Forgets every phase hook and the time state; the scene, routines and tweens are reset too.
    static void Reset();
};

}  // namespace engine
