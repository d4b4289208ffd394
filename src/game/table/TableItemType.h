#pragma once
// Kinds of the objects lying on the pusher table. The numbers are stored in the table save.
#include <optional>
#include <string_view>

enum class TableItemType : int {
    Coin = 0,
    StackMoney = 1,
    CircleMoney = 2,
    Chip = 3,
    CollectCoin = 4,
    ScratchCard = 5,
    AmazeCard = 6,
    LuckCash = 7,
    ThreeBox = 8,
};

inline constexpr int kTableItemTypeCount = 9;

// The member's exact name ("CircleMoney"); "" for a value outside the enumeration.
std::string_view TableItemTypeName(TableItemType type);
// The member with exactly this name, or none.
std::optional<TableItemType> TableItemTypeFromName(std::string_view name);
// The member with this stored number, or none.
std::optional<TableItemType> TableItemTypeFromInt(int value);
