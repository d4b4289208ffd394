/*
 * Maps reward types to names by array position and finds them again by a linear scan. The table
 * must therefore follow the enum's numbering: CHIP_1K is 6 and sits at index 6.
 */
#include "game/core/RewardType.h"

#include <array>

namespace {

constexpr std::array<std::string_view, kRewardTypeCount> kNames = {
    "NONE",    "COIN",      "GREEN_COIN", "SMALL_CASH", "BIG_CASH", "AMAZON_CARD",
    "CHIP_1K", "CHIP_5K",   "CHIP_10K",   "CHIP_100K",  "CHIP_1M",  "BADGE",
    "SKILL",   "CASH_777",  "SCRATCH",    "CRAZY_TIME", "KEY",      "TICKET",
    "LUCKYCASH", "GAME_CARD", "Giveaways", "ThreeBox",
};

}  // namespace

std::string_view RewardTypeName(RewardType type) {
    const auto index = static_cast<int32_t>(type);
    // An integer cast to the enum may hold 22 or -1; both yield an empty view instead of reading
    // outside the table.
    if (index < 0 || index >= kRewardTypeCount) return {};
    return kNames[static_cast<size_t>(index)];
}

std::optional<RewardType> RewardTypeFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<RewardType>(i);
    return std::nullopt;
}
