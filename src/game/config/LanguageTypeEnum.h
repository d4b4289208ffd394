#pragma once
// The twelve languages of the game, by the index of their texts.
#include <cstdint>
#include <optional>
#include <string_view>

enum class LanguageTypeEnum : int32_t {
    English = 0,
    Japanese = 1,
    Korean = 2,
    Hindi = 3,
    Russian = 4,
    Portuguese = 5,
    German = 6,
    French = 7,
    ChineseTraditional = 8,
    Indonesian = 9,
    Spanish = 10,
    Pilipinas = 11,
    LanguageTypeEnumCount = 12,
};

inline constexpr int kLanguageTypeCount = static_cast<int>(LanguageTypeEnum::LanguageTypeEnumCount);

// The member's name ("ChineseTraditional"); "" outside the twelve languages.
std::string_view LanguageTypeEnumName(LanguageTypeEnum language);
// The language's English name as its texts carry it ("English", "Japanese"); "" outside the twelve.
std::string_view LanguageTypeDisplayName(LanguageTypeEnum language);
// The language's name in itself ("English", "日本語", "हिन्दी"), as a language picker shows it; "" outside
// the twelve.
std::string_view LanguageTypeOwnName(LanguageTypeEnum language);
// The language's BCP 47 tag, as the text engine takes it ("ja", "zh-Hant", "fil"): it picks the
// CJK face, so Japanese kanji and Traditional Chinese draw in their own forms. "" outside the twelve.
std::string_view LanguageTypeTag(LanguageTypeEnum language);
// The language of an index 0 .. 11; none for any other number.
std::optional<LanguageTypeEnum> LanguageTypeFromIndex(int index);
