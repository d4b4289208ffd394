#pragma once
// Clips the subtree to this object's rectangle: drawing outside it is cut away and the pointer
// does not reach what lies outside it. Nested masks intersect. The object's own graphics are
// clipped too.
#include "engine/scene/Component.h"

namespace engine::ui {

class RectMask : public Component {
    ENGINE_COMPONENT(RectMask)
public:
    RectMask() = default;
    RectMask(const RectMask& other) = default;
};

}  // namespace engine::ui
