#pragma once
// One slot of the giveaways wheel: what it pays and how likely it wins.
#include "game/core/Reward.h"

struct SpinItemData {
    Reward RewardType = Reward::Gold;
    int RewardNum = 0;
    int Weight = 0;
    bool CanGet = true;  // false: the player holds the kind's Limit or more; it shows but never wins
};
