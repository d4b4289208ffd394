#pragma once
// Boot wiring for the app: Physics::Install() once after Engine::Init, and the world steps in
// every fixed step of the loop. It lives in a header of its own so that the physics library
// itself stays below the runtime (only the app, which links the runtime, includes this).
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"

namespace engine::Physics {

// Returns the phase hook id (Engine::RemovePhase undoes it; Engine::Reset forgets it).
inline int Install() {
    return Engine::AddPhase(Phase::FixedStep, [] { PhysicsWorld::Get().Step(); });
}

}  // namespace engine::Physics
