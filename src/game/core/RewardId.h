#pragma once
// The numeric reward ids that the slot tables and the `Item` table carry.
#include <cstdint>
#include <vector>

enum class RewardId : int32_t {
    NONE = 0,
    COIN_25 = 10001,
    COIN_50 = 10002,
    COIN_75 = 10003,
    COIN_150 = 10004,
    COIN_300 = 10005,
    CHIP_1K = 20001,
    CHIP_5K = 20002,
    CHIP_10K = 20003,
    CHIP_100K = 20004,
    CHIP_1M = 20005,
    BADGE = 30000,
    // BADGE_1 .. BADGE_39 are BADGE + n (BadgeRewardId).
    SCRATCH = 40001,
    CASH_777 = 50001,
    SKILL = 60001,
    CRAZY_TIME = 60009,
    AMAZON_CARD = 70001,
    LUCKYCASH = 70002,
    GAME_CARD = 70003,
    Giveaways = 70004,
    ThreeBox = 70005,
    GREEN_25 = 80001,
    GREEN_50 = 80002,
    GREEN_75 = 80003,
    SMALL_CASH = 80004,
    BIG_CASH = 80005,
    KEY = 90001,
    TICKET = 90009,
};

inline constexpr int kBadgeRewardIdCount = 39;

// BADGE_n (n from 1 to 39).
constexpr RewardId BadgeRewardId(int n) { return static_cast<RewardId>(static_cast<int32_t>(RewardId::BADGE) + n); }

// True for every member, BADGE_1 .. BADGE_39 included.
bool IsRewardId(int32_t value);
// Every member but NONE, in increasing value.
const std::vector<RewardId>& AllRewardIds();
