#include "game/GamePanels.h"

#include "game/UI_Loading.h"
#include "game/rewards/RewardPanels.h"
#include "game/scratch/ScratchGame.h"
#include "game/slot/SlotScene.h"
#include "game/ui/UIManager.h"

void RegisterGamePanels() {
    RegisterRewardPanels();
    RegisterScratchGame();
    RegisterSlotPanels();
    UIManager::RegisterPanel<UI_Loading>();
}
