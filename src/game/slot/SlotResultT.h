#pragma once
// What one spin of the slot machine pays. Every winning result stops the three reels on one
// position of the strip; Empty stops them on positions that are not all the same.
#include <optional>
#include <string_view>

enum class SlotResultT : int {
    Empty = 0,
    Gold10 = 1,
    Gold20 = 2,
    Gold50 = 3,
    Gold160 = 4,
    Cash10 = 5,
    Cash20 = 6,
    Cash160 = 7,
    Box = 8,
    VipCard = 9,
    R7771 = 10,
    R7772 = 11,
};

// "Gold160"; "" for a value outside the enumeration.
std::string_view SlotResultTName(SlotResultT result);
std::optional<SlotResultT> SlotResultTFromName(std::string_view name);
