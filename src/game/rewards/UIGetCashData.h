#pragma once
// What UI_GetCash shows: a cash or gift-card reward and where it came from.
#include "game/core/Reward.h"
#include "game/core/TOpenBy.h"

struct UIGetCashData {
    Reward RewardType = Reward::Cash;  // Cash or Amazon
    int RewardNum = 0;                 // hundredths
    TOpenBy OpenBy = TOpenBy::GamePlay;
};
