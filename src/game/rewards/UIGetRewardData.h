#pragma once
// What UI_GetReward shows: prize fragments (Macbook .. CashCard) and where they came from.
#include "game/core/Reward.h"
#include "game/core/TOpenBy.h"

struct UIGetRewardData {
    Reward RewardType = Reward::Macbook;
    int RewardNum = 0;
    TOpenBy OpenBy = TOpenBy::GamePlay;
};
