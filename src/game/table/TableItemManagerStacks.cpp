// The push-all stacks of TableItemManager: which of the four stacks a reward raises.
#include "game/table/TableItemManager.h"

#include "game/table/StackCoinManager.h"

#include "engine/core/Log.h"

void TableItemManager::GenGreenStackCoin(bool cash, int count) {
    // Exactly 60 takes a small stack, anything else a big one.
    const bool small = count == 60;
    engine::ObjectRef& stack = small ? (cash ? Cashs : Golds) : (cash ? Cashs2 : Golds2);
    if (!stack) {
        engine::Log::Error("TableItemManager.GenGreenStackCoin: the scene has no {} stack", small ? (cash ? "Cashs" : "Golds") : (cash ? "Cashs2" : "Golds2"));
        return;
    }
    if (auto* manager = StackCoinManager::Instance())
        manager->Rise(stack.Get(), small ? StackCoinManager::kSmallBeginY : StackCoinManager::kBigBeginY);
}
