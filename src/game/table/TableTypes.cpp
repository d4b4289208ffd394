/*
 * Converts the table's two enums to and from their text names and gives each coin type its integer
 * value. Both tables are indexed by the enumerator's number, so a row's position must match the
 * enum's numbering. Input that matches no row gives an empty name, an empty optional or, for a
 * coin's value, 1.
 */
#include "game/table/CoinType.h"
#include "game/table/TableItemType.h"

#include <array>

namespace {

// A larger count without a new name still compiles and leaves an empty last entry.
constexpr std::array<std::string_view, kTableItemTypeCount> kItemNames = {
    "Coin", "StackMoney", "CircleMoney", "Chip", "CollectCoin", "ScratchCard", "AmazeCard", "LuckCash", "ThreeBox",
};

struct CoinRow {
    std::string_view name;
    int value;
};
// The row index is the CoinType number: "Green25" is found at row 4 and 4 becomes the enum value.
constexpr std::array<CoinRow, 15> kCoins = {{
    {"None", 1}, {"Green1", 1}, {"Green5", 5}, {"Green10", 10}, {"Green25", 25}, {"Green50", 50},
    {"Green100", 100}, {"Coin1", 1}, {"Coin5", 5}, {"Coin10", 10}, {"Coin25", 25}, {"Coin50", 50},
    {"Coin100", 100}, {"Coin200", 200}, {"Coin500", 500},
}};

}  // namespace

std::string_view TableItemTypeName(TableItemType type) {
    int i = static_cast<int>(type);
    return i >= 0 && i < kTableItemTypeCount ? kItemNames[i] : std::string_view();
}

std::optional<TableItemType> TableItemTypeFromName(std::string_view name) {
    for (int i = 0; i < kTableItemTypeCount; ++i)
        if (kItemNames[i] == name) return static_cast<TableItemType>(i);
    return std::nullopt;
}

std::optional<TableItemType> TableItemTypeFromInt(int value) {
    if (value < 0 || value >= kTableItemTypeCount) return std::nullopt;
    return static_cast<TableItemType>(value);
}

std::string_view CoinTypeName(CoinType type) {
    int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(kCoins.size()) ? kCoins[i].name : std::string_view();
}

std::optional<CoinType> CoinTypeFromName(std::string_view name) {
    for (size_t i = 0; i < kCoins.size(); ++i)
        if (kCoins[i].name == name) return static_cast<CoinType>(i);
    return std::nullopt;
}

int CoinTypeValue(CoinType type) {
    int i = static_cast<int>(type);
    // An out-of-range type is worth 1, the same as None, so the result is never zero.
    return i >= 0 && i < static_cast<int>(kCoins.size()) ? kCoins[i].value : 1;
}
