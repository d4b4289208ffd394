#pragma once
// Kinds of coin. Types below 7 are cash coins (values in cents), the others gold coins.
#include <optional>
#include <string_view>

enum class CoinType : int {
    None = 0,
    Green1 = 1,
    Green5 = 2,
    Green10 = 3,
    Green25 = 4,
    Green50 = 5,
    Green100 = 6,
    Coin1 = 7,
    Coin5 = 8,
    Coin10 = 9,
    Coin25 = 10,
    Coin50 = 11,
    Coin100 = 12,
    Coin200 = 13,
    Coin500 = 14,
};

// The first and last kinds that have a coin template in the pool.
inline constexpr int kFirstPooledCoinType = 1;
inline constexpr int kLastPooledCoinType = 14;

// "Green25"; "" for a value outside the enumeration.
std::string_view CoinTypeName(CoinType type);
std::optional<CoinType> CoinTypeFromName(std::string_view name);
// The coin's value: cents for cash coins, gold for gold coins; 1 for any other value.
int CoinTypeValue(CoinType type);
// Cash coins are the types below 7 (None counts as cash).
inline bool CoinTypeIsCash(CoinType type) { return static_cast<int>(type) < 7; }
