#include "game/config/LanguageTypeEnum.h"

#include <array>

namespace {

constexpr std::array<std::string_view, kLanguageTypeCount> kNames = {
    "English", "Japanese", "Korean", "Hindi", "Russian", "Portuguese",
    "German",  "French",   "ChineseTraditional", "Indonesian", "Spanish", "Pilipinas",
};

}  // namespace

std::string_view LanguageTypeEnumName(LanguageTypeEnum language) {
    const auto index = static_cast<int32_t>(language);
    if (index < 0 || index >= kLanguageTypeCount) return {};
    return kNames[static_cast<size_t>(index)];
}

// The member names are the English names of the languages, so both read the same list.
std::string_view LanguageTypeDisplayName(LanguageTypeEnum language) { return LanguageTypeEnumName(language); }

std::optional<LanguageTypeEnum> LanguageTypeFromIndex(int index) {
    if (index < 0 || index >= kLanguageTypeCount) return std::nullopt;
    return static_cast<LanguageTypeEnum>(index);
}
