#pragma once
// What UI_GetReward shows: prize fragments (Macbook .. CashCard) and where they came from.
#include "game/rewards/Reward.h"
#include "game/rewards/TOpenBy.h"

struct UIGetRewardData {
    Reward RewardType = Reward::Macbook;
    int RewardNum = 0;
    TOpenBy OpenBy = TOpenBy::GamePlay;
};
