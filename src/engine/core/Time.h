#pragma once
// Frame time as the game sees it: scaled (pausable, slowed) and unscaled.
#include <cstdint>

namespace engine {

struct Time {
    static inline float deltaTime = 0.0f;          // scaled seconds of this frame
    static inline float unscaledDeltaTime = 0.0f;  // real seconds of this frame
    static inline float timeScale = 1.0f;
    static inline double time = 0.0;               // scaled seconds since boot
    static inline double unscaledTime = 0.0;
    static inline float fixedDeltaTime = 1.0f / 50.0f;
    static inline int64_t frameCount = 0;
    static inline int targetFrameRate = 60;

    // Called by the loop at the start of every frame.
    static void BeginFrame(float unscaledDt) {
        unscaledDeltaTime = unscaledDt;
        deltaTime = unscaledDt * timeScale;
        unscaledTime += unscaledDt;
        time += deltaTime;
        ++frameCount;
    }

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0.0f;
        timeScale = 1.0f;
        time = unscaledTime = 0.0;
        fixedDeltaTime = 1.0f / 50.0f;
        frameCount = 0;
        targetFrameRate = 60;
    }
};

}  // namespace engine
