#pragma once
// Names of enumeration values, for enums stored or read by name (the key-value store, table
// columns). An enum opts in with a specialisation:
//
//   template <> struct EnumName<Reward> {
//       static std::string_view ToString(Reward r) { return RewardName(r); }
//       static std::optional<Reward> FromString(std::string_view s) { return RewardFromName(s); }
//   };
#include <optional>
#include <string_view>

template <class E>
struct EnumName;  // specialised per enum

// The value's name; empty when the value is not a member.
template <class E>
std::string_view EnumToString(E value) {
    return EnumName<E>::ToString(value);
}

// The member with exactly this name (case matters), or none.
template <class E>
std::optional<E> EnumFromString(std::string_view name) {
    return EnumName<E>::FromString(name);
}
