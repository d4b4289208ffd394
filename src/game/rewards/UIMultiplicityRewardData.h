#pragma once
// What UI_MultiplicityReward shows: the reward, the multiplier a video pays and the five
// multipliers of its strip.
#include "game/core/Reward.h"
#include "game/core/TOpenBy.h"

#include <vector>

struct UIMultiplicityRewardData {
    TOpenBy OpenBy = TOpenBy::GamePlay;
    Reward RewardType = Reward::Gold;
    int RewardNum = 0;
    int Rate = 1;
    std::vector<int> Rates;
};
