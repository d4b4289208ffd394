#pragma once
// The kind of a thing on the pusher table or on a scratch card. Tables carry it by name
// ("GREEN_COIN"), parsed back with RewardTypeFromName.
#include <cstdint>
#include <optional>
#include <string_view>

enum class RewardType : int32_t {
    NONE = 0,
    COIN = 1,
    GREEN_COIN = 2,
    SMALL_CASH = 3,
    BIG_CASH = 4,
    AMAZON_CARD = 5,
    CHIP_1K = 6,
    CHIP_5K = 7,
    CHIP_10K = 8,
    CHIP_100K = 9,
    CHIP_1M = 10,
    BADGE = 11,
    SKILL = 12,
    CASH_777 = 13,
    SCRATCH = 14,
    CRAZY_TIME = 15,
    KEY = 16,
    TICKET = 17,
    LUCKYCASH = 18,
    GAME_CARD = 19,
    Giveaways = 20,
    ThreeBox = 21,
};

inline constexpr int kRewardTypeCount = 22;

// The member's exact name; "" for a value outside the enumeration.
std::string_view RewardTypeName(RewardType type);
// The member with exactly this name (case matters); none for any other text.
std::optional<RewardType> RewardTypeFromName(std::string_view name);
