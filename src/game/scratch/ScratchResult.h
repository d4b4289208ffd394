#pragma once
// One dealt scratch card: the Scratch row it came from, its prize and the nine cells' symbols.
#include "game/core/RewardType.h"

#include <vector>

struct ScratchResult {
    int id = 0;  // Id of the dealt Scratch row; 0 is a card without prize
    RewardType rewardType = RewardType::NONE;
    int rewardCount = 0;            // the row's Num
    int matchCount = 0;             // cells showing the prize symbol (the row's Count)
    std::vector<int> scratchImages;  // sprite numbers, in cell order
};
