/*
 * Builds the list of known reward ids once and answers membership queries from it. The check
 * relies on the list being sorted, and treats zero separately because the list leaves NONE out.
 */
#include "game/core/RewardId.h"

#include <algorithm>

const std::vector<RewardId>& AllRewardIds() {
    static const std::vector<RewardId> ids = [] {
        std::vector<RewardId> v = {
            RewardId::COIN_25,    RewardId::COIN_50,   RewardId::COIN_75,     RewardId::COIN_150,
            RewardId::COIN_300,   RewardId::CHIP_1K,   RewardId::CHIP_5K,     RewardId::CHIP_10K,
            RewardId::CHIP_100K,  RewardId::CHIP_1M,   RewardId::BADGE,       RewardId::SCRATCH,
            RewardId::CASH_777,   RewardId::SKILL,     RewardId::CRAZY_TIME,  RewardId::AMAZON_CARD,
            RewardId::LUCKYCASH,  RewardId::GAME_CARD, RewardId::Giveaways,   RewardId::ThreeBox,
            RewardId::GREEN_25,   RewardId::GREEN_50,  RewardId::GREEN_75,    RewardId::SMALL_CASH,
            RewardId::BIG_CASH,   RewardId::KEY,       RewardId::TICKET,
        };
        for (int n = 1; n <= kBadgeRewardIdCount; ++n) v.push_back(BadgeRewardId(n));
        // The badges were appended after TICKET (90009) although their values are 30001 to 30039,
        // and binary_search needs ascending order.
        std::sort(v.begin(), v.end());
        return v;
    }();
    return ids;
}

bool IsRewardId(int32_t value) {
    // NONE is valid but not in the list. Of the badge range, 30039 is found and 30040 is not.
    if (value == 0) return true;
    const auto& ids = AllRewardIds();
    return std::binary_search(ids.begin(), ids.end(), static_cast<RewardId>(value));
}
