#pragma once
// Placing the side features' widgets by canvas points (canvas units, origin bottom left, y up).
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

class FeatureUi {
public:
    // The local position that puts `object`'s pivot on the canvas point, however it is anchored;
    // its current one when it is not on a canvas (or its parent is seen edge-on).
    static engine::Vec3 LocalPositionFor(const engine::GameObject& object, engine::Vec2 canvasPoint);
};
