/*
 * Converts rewards to their text names and back through one table indexed by the enum's numeric
 * value. Both directions depend on that order, so a name moved in the table changes both results.
 */
#include "game/core/Reward.h"

#include <array>

namespace {

constexpr std::array<std::string_view, kRewardCount> kNames = {
    "Empty",  "Gold",         "Cash",     "Key",       "Amazon",    "Macbook",
    "SamsungPhone", "SonyTV", "LV_Bag",   "iPad",      "DysonHairDryer", "Switch",
    "PhilipsCoffeeMachine", "GucciPerfume", "ChanelLipstick", "CashCard", "Gem", "GameCard",
    "Scratch", "SlotNum",     "CollectGold", "CollectCash", "Ticket", "BetTicket",
};

}  // namespace

std::string_view RewardName(Reward reward) {
    const auto index = static_cast<int32_t>(reward);
    // Checked while still signed: a negative value cast to size_t would become a huge index.
    if (index < 0 || index >= kRewardCount) return {};
    return kNames[static_cast<size_t>(index)];
}

std::optional<Reward> RewardFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Reward>(i);
    return std::nullopt;
}
