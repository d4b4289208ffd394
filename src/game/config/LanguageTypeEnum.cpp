/*
 * Turns a language into its name, own name or tag by using the enum value as an index into three
 * parallel constant arrays, and turns a plain index back into a language after a range check.
 */
#include "game/config/LanguageTypeEnum.h"

#include <array>

namespace {

// Entry order must follow the enum values in all three lists: ChineseTraditional is 8, so index 8
// holds its name here and "zh-Hant" in kTags. A list one entry short would still compile and end
// in an empty view.
constexpr std::array<std::string_view, kLanguageTypeCount> kNames = {
    "English", "Japanese", "Korean", "Hindi", "Russian", "Portuguese",
    "German",  "French",   "ChineseTraditional", "Indonesian", "Spanish", "Pilipinas",
};

constexpr std::array<std::string_view, kLanguageTypeCount> kOwnNames = {
    "English", "日本語",   "한국어",   "हिन्दी",            "Русский", "Português",
    "Deutsch", "Français", "繁體中文", "Bahasa Indonesia", "Español", "Filipino",
};

constexpr std::array<std::string_view, kLanguageTypeCount> kTags = {
    "en", "ja", "ko", "hi", "ru", "pt", "de", "fr", "zh-Hant", "id", "es", "fil",
};

// The language's entry of a list; "" outside the twelve.
std::string_view EntryOf(const std::array<std::string_view, kLanguageTypeCount>& list, LanguageTypeEnum language) {
    const auto index = static_cast<int32_t>(language);
    // LanguageTypeEnumCount itself, 12, also ends up here.
    if (index < 0 || index >= kLanguageTypeCount) return {};
    return list[static_cast<size_t>(index)];
}

}  // namespace

std::string_view LanguageTypeEnumName(LanguageTypeEnum language) { return EntryOf(kNames, language); }

// The member names are the English names of the languages, so both read the same list.
std::string_view LanguageTypeDisplayName(LanguageTypeEnum language) { return LanguageTypeEnumName(language); }

std::string_view LanguageTypeOwnName(LanguageTypeEnum language) { return EntryOf(kOwnNames, language); }

std::string_view LanguageTypeTag(LanguageTypeEnum language) { return EntryOf(kTags, language); }

std::optional<LanguageTypeEnum> LanguageTypeFromIndex(int index) {
    if (index < 0 || index >= kLanguageTypeCount) return std::nullopt;
    return static_cast<LanguageTypeEnum>(index);
}
