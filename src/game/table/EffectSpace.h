#pragma once
// Where the table's screen-space effects fly: points of the screen in canvas units (the
// 1080 x 1920 reference, origin bottom-left, y up). The effect layers are full-screen
// rectangles whose effects are anchored at their top centre.
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

class EffectSpace {
public:
    // The screen in canvas units (the reference size when no canvas is up).
    static engine::Vec2 ScreenSize();
    // A world point seen by the main camera, in canvas units (the screen centre without a camera).
    static engine::Vec2 WorldToCanvas(const engine::Vec3& world);
    // Where an object shows: the centre of a UI object's rectangle, else its world position seen
    // by the main camera. The screen centre for no object.
    static engine::Vec2 PointOf(const engine::GameObject* object);
    // A canvas point as the anchored position of an effect anchored at the top centre of a
    // full-screen layer.
    static engine::Vec2 CanvasToTopAnchored(const engine::Vec2& canvas);

    // How far (canvas units) the collected coins' numbers rest above their designed heights, so
    // they stay clear of the lamp row on this screen (the table's camera sets it when it frames
    // the table; 0 until then).
    static float RestLift() { return restLift_; }
    static void SetRestLift(float lift) { restLift_ = lift; }
    // How wide (canvas units, about the screen's middle) the collected coins' numbers may spread:
    // the table's width on this screen, so they stay over it, clear of the buttons beside it (the
    // table's camera sets it; the screen's width until then).
    static float NumberSpan();
    static void SetNumberSpan(float span) { numberSpan_ = span; }

private:
    static inline float restLift_ = 0.0f;
    static inline float numberSpan_ = 0.0f;
};
