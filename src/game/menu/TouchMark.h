#pragma once
// Where a tap touched the table, a ring that grows and fades in a moment, so the player sees
// the game took the finger there. A few rings are kept and reused in turn.
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

#include <array>

class TouchMark {
public:
    static constexpr const char* kSprite = "Common/touch_ring";
    static constexpr float kSize = 150.0f;       // canvas units, fully grown
    static constexpr float kSeconds = 0.35f;

    // The rings live under `layer`, a full-screen rectangle.
    explicit TouchMark(engine::GameObject* layer) : layer_(layer) {}
    // A ring at a point of the window (pixels from the top-left).
    void Show(engine::Vec2 windowPixels);

private:
    engine::GameObject* Ring();

    engine::ObjectRef layer_;
    std::array<engine::ObjectRef, 3> rings_{};
    size_t next_ = 0;
};
