#pragma once
// The reward kinds of the player record, the popups and the flying icons. Tables carry them by
// name ("Gold", "CashCard"), parsed back with RewardFromName.
#include "game/core/EnumName.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

enum class Reward : int32_t {
    Empty = 0,
    Gold = 1,
    Cash = 2,
    Key = 3,
    Amazon = 4,
    Macbook = 5,  // 5 .. 15: the prize fragments of the giveaways
    SamsungPhone = 6,
    SonyTV = 7,
    LV_Bag = 8,
    iPad = 9,
    DysonHairDryer = 10,
    Switch = 11,
    PhilipsCoffeeMachine = 12,
    GucciPerfume = 13,
    ChanelLipstick = 14,
    CashCard = 15,
    Gem = 16,
    GameCard = 17,
    Scratch = 18,
    SlotNum = 19,
    CollectGold = 20,
    CollectCash = 21,
    Ticket = 22,
    BetTicket = 23,
};

inline constexpr int kRewardCount = 24;

// The member's exact name ("LV_Bag"); "" for a value outside the enumeration.
std::string_view RewardName(Reward reward);
// The member with exactly this name (case matters); none for any other text.
std::optional<Reward> RewardFromName(std::string_view name);

// The prize fragments of the giveaways (Macbook .. CashCard).
constexpr bool IsFragmentReward(Reward reward) {
    return reward >= Reward::Macbook && reward <= Reward::CashCard;
}
// A fragment's place in the record's per-fragment lists (FragmentNums, GiveawaysFirstGet): Macbook 0.
constexpr size_t FragmentIndex(Reward fragment) {
    return static_cast<size_t>(static_cast<int>(fragment) - static_cast<int>(Reward::Macbook));
}

template <>
struct EnumName<Reward> {
    static std::string_view ToString(Reward r) { return RewardName(r); }
    static std::optional<Reward> FromString(std::string_view s) { return RewardFromName(s); }
};
