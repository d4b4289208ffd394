#pragma once
// Raises the push-all coin stacks out of the table: a stack climbs from its begin height to the
// top over one second, then lets its coins go onto the table one after another in the same frame.
#include "game/core/MonoSingleton.h"

#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"

class StackCoinManager : public MonoSingleton<StackCoinManager> {
    ENGINE_COMPONENT(StackCoinManager)
public:
    static constexpr float kTopY = 0.926f;
    static constexpr float kSmallBeginY = -1.35f;
    static constexpr float kBigBeginY = -2.5f;

    StackCoinManager() = default;
    StackCoinManager(const StackCoinManager& other) : MonoSingleton(other) {}

    // Activates `stack`, clears its coins' wake-on-creation flag and raises it from `beginY`.
    void Rise(engine::GameObject* stack, float beginY);

private:
    engine::Routine RiseRoutine(engine::ObjectRef stack, float beginY);
};
