/*
 * Connects the event bus to the scratch card screen, so that a ShowScratchCardEvent opens a card.
 */
#include "game/scratch/ScratchGame.h"

#include "game/core/EventCenterManager.h"
#include "game/core/events/ShowScratchCardEvent.h"
#include "game/scratch/ScratchCardView.h"

namespace {

const int kListener = 0;  // the listener's identity on the bus

}  // namespace

void RegisterScratchGame() {
    ScratchCardView::RegisterComponents();
    // Removing the earlier registration first lets this function run again without relying on
    // Register to replace it.
    EventCenterManager::UnRegister<ShowScratchCardEvent>(&kListener);
    EventCenterManager::Register<ShowScratchCardEvent>(
        &kListener, [](const ShowScratchCardEvent& e) { ScratchCardView::ShowScratch(e.cheatId); });
}
