/*
 * Start only launches the routine; the event goes out after one NextFrame wait, so components
 * registering in the same frame's Start already listen.
 */
#include "game/table/RealStartStandIn.h"

#include "game/core/EventCenterManager.h"
#include "game/core/events/RealStartGameEvent.h"

#include "engine/routine/Routines.h"

void RealStartStandIn::Start() { engine::Routines::Start(this, SendAfterOneFrame()); }

engine::Routine RealStartStandIn::SendAfterOneFrame() {
    co_await engine::NextFrame();
    EventCenterManager::Send<RealStartGameEvent>();
}
