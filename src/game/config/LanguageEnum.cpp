/*
 * Translates between keys and their names, using a name table generated from the same list as the
 * enum, so index and value agree.
 */
#include "game/config/LanguageEnum.h"

#include <array>
#include <string>
#include <unordered_map>

namespace {

constexpr std::array<std::string_view, kLanguageEnumCount> kNames = {
#define LANGUAGE_ENUM_NAME(name) #name,
    LANGUAGE_ENUM_KEYS(LANGUAGE_ENUM_NAME)
#undef LANGUAGE_ENUM_NAME
};

}  // namespace

std::string_view LanguageEnumName(LanguageEnum key) {
    const auto index = static_cast<int32_t>(key);
    // The count itself is outside the table and gives an empty name.
    if (index < 0 || index >= kLanguageEnumCount) return {};
    return kNames[static_cast<size_t>(index)];
}

std::optional<LanguageEnum> LanguageEnumFromName(std::string_view name) {
    // Built once, on the first call; its string_view keys point at string literals, which live as
    // long as the program.
    static const std::unordered_map<std::string_view, LanguageEnum> byName = [] {
        std::unordered_map<std::string_view, LanguageEnum> m;
        for (size_t i = 0; i < kNames.size(); ++i) m.emplace(kNames[i], static_cast<LanguageEnum>(i));
        return m;
    }();
    auto it = byName.find(name);
    if (it == byName.end()) return std::nullopt;
    return it->second;
}
