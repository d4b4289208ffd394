#include "game/DebugEvent.h"

#include "game/core/EventCenterManager.h"
#include "game/core/events/SlotNumChangeEvent.h"
#include "game/table/GameManager.h"

#include "engine/core/Log.h"

void DebugEvent::Put(int index) {
    GameManager* game = GameManager::Existing();
    if (game == nullptr) {
        engine::Log::Warn("DebugEvent: no table yet; outcome {} dropped", index);
        return;
    }
    game->slotQueue.push_back(index);
    // A forced outcome is a spin waiting; "random" only clears the way for a normal draw.
    if (index != -1) EventCenterManager::Send<SlotNumChangeEvent>();
}
