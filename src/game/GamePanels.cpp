/*
 * Calls each layer's own registration function, then registers the loading panel itself.
 * MainController::Init runs this before Start asks for "UI_Loading" by name, so that request
 * depends on it.
 */
#include "game/GamePanels.h"

#include "game/UI_Loading.h"
#include "game/ads/MySelector.h"
#include "game/cashout/CashOutPanels.h"
#include "game/features/FeaturePanels.h"
#include "game/rewards/RewardPanels.h"
#include "game/scratch/ScratchGame.h"
#include "game/slot/SlotScene.h"
#include "game/ui/UIManager.h"

#include "engine/scene/ComponentRegistry.h"

void RegisterGamePanels() {
    RegisterRewardPanels();
    RegisterScratchGame();
    RegisterSlotPanels();
    RegisterCashOutPanels();
    // The account editor's field carries it (the ads layer's return rule).
    engine::ComponentRegistry::RegisterOnce<MySelector>();
    RegisterFeatures();
    UIManager::RegisterPanel<UI_Loading>();
}
