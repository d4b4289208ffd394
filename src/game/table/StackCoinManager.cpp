/*
 * Raises a coin stack in a per-frame routine and then releases its coins. Rise activates the stack
 * and starts RiseRoutine, which sets the height, has ShowRisen switch the renderers and finally
 * wakes the coins. The stack is checked again after each wait, as it may be destroyed while
 * climbing.
 */
#include "game/table/StackCoinManager.h"

#include "game/table/Coin.h"

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routines.h"

#include <algorithm>

void StackCoinManager::Rise(engine::GameObject* stack, float beginY) {
    if (stack == nullptr) return;
    stack->SetActive(true);
    for (auto& child : stack->children())
        if (auto* coin = child->GetComponent<Coin>()) coin->NeedInitWakeUp = false;
    engine::Routines::Start(this, RiseRoutine(stack, beginY));
}

void StackCoinManager::ShowRisen(engine::GameObject& stack) {
    for (auto& child : stack.children()) {
        auto* renderer = child->GetComponent<engine::MeshRenderer>();
        if (renderer == nullptr || !renderer->mesh) continue;
        const engine::Transform& t = child->transform();
        // A coin centred at -0.1 with a reach of 0.15 tops out at 0.05, above the table's 0, and
        // is drawn.
        const float reach = renderer->mesh->boundsRadius() * t.lossyScale().y;
        renderer->SetEnabled(t.position().y + reach > kTableTopY);
    }
}

engine::Routine StackCoinManager::RiseRoutine(engine::ObjectRef stack, float beginY) {
    float t = 0.0f;
    while (stack && t < 1.0f) {
        // From -1.35, half a second in, the height is -1.35 + 2.276 * 0.5 = -0.212.
        stack->transform().localPosition.y = beginY + (kTopY - beginY) * std::clamp(t, 0.0f, 1.0f);
        ShowRisen(*stack.Get());
        co_await engine::NextFrame();
        t += engine::Time::deltaTime;
    }
    if (!stack) co_return;
    // The loop ends once t reaches 1 without placing that last step, so the exact top is set here.
    stack->transform().localPosition.y = kTopY;
    // Waking a coin moves it under the table's centre root, out of the stack.
    int index = 0;
    // When a coin leaves, the next child slides into its index, so index grows only past children
    // that stay; otherwise coins would be skipped.
    while (stack && index < stack->childCount()) {
        engine::GameObject* child = stack->GetChild(index);
        if (auto* renderer = child->GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(true);
        auto* coin = child->GetComponent<Coin>();
        if (coin != nullptr) coin->wakeupRigidbodyItem(false);
        if (coin == nullptr || child->parent() == stack.Get()) ++index;  // stays: go past it
    }
}
