#pragma once
// Raises the push-all coin stacks out of the table: a stack climbs from its begin height to the
// top over one second, then lets its coins go onto the table one after another in the same frame.
// While it climbs, the coins still wholly under the table's top are not drawn (the board hides
// them) and cast no shadow.
#include "game/core/MonoSingleton.h"

#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"

class StackCoinManager : public MonoSingleton<StackCoinManager> {
    ENGINE_COMPONENT(StackCoinManager)
public:
    static constexpr float kTopY = 0.926f;
    static constexpr float kSmallBeginY = -1.35f;
    static constexpr float kBigBeginY = -2.5f;
    static constexpr float kTableTopY = 0.0f;  // the board's surface, world height

    StackCoinManager() = default;
    StackCoinManager(const StackCoinManager& other) : MonoSingleton(other) {}

    // Activates `stack`, clears its coins' wake-on-creation flag and raises it from `beginY`.
    void Rise(engine::GameObject* stack, float beginY);

private:
    engine::Routine RiseRoutine(engine::ObjectRef stack, float beginY);
    // Draws the coins of `stack` that reach above the table's top, and only those.
    static void ShowRisen(engine::GameObject& stack);
};
