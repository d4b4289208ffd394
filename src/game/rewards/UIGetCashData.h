#pragma once
// What UI_GetCash shows: a cash or gift-card reward and where it came from.
#include "game/rewards/Reward.h"
#include "game/rewards/TOpenBy.h"

struct UIGetCashData {
    Reward RewardType = Reward::Cash;  // Cash or Amazon
    int RewardNum = 0;                 // hundredths
    TOpenBy OpenBy = TOpenBy::GamePlay;
};
