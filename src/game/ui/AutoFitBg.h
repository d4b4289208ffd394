#pragma once
// Stretches a window's dimmer over the whole screen, notch band included, when it starts (its
// panel fills the layer root, which stops under the band).
#include "engine/scene/Component.h"

class AutoFitBg : public engine::Component {
    ENGINE_COMPONENT(AutoFitBg)
public:
    void Start() override { Fit(); }
    void Fit();
};
