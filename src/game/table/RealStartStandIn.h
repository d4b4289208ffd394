#pragma once
// Stand-in for the main screen's start signal: until the main screen exists, this sends
// RealStartGameEvent one frame after the game scene loaded, so the table's game run starts.
// Remove it from the scene when the main screen sends the event itself.
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

class RealStartStandIn : public engine::Component {
    COIN_COMPONENT(RealStartStandIn)
public:
    void Start() override;

private:
    engine::Routine SendAfterOneFrame();
};
