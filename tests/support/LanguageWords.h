#pragma once
// When a translated text may read as the English one: names and the few words a language writes
// as English does. The language-file check and the screen tour both ask it.
#include "game/config/LanguageTypeEnum.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>
#include <string>

namespace language_words {

// The game's own name, shown as it is in every language.
inline constexpr const char* kGameName = "COIN PUSHER";

inline const std::set<std::string>& Shared() {
    static const std::set<std::string> words = {
        "ok", "vip", "tv", "jackpot", "virur", "oruz", "amazon", "paypal", "google", "ipad", "macbook",
        "nintendo", "switch", "sony", "samsung", "chanel", "dyson", "gucci", "lv", "philips",
    };
    return words;
}

inline std::set<std::string> OwnWords(LanguageTypeEnum language) {
    switch (language) {
        case LanguageTypeEnum::German: return {"gold", "status", "symbol", "chance"};
        case LanguageTypeEnum::French: return {"fragments"};
        case LanguageTypeEnum::Portuguese: return {"status", "chance", "ranking"};
        case LanguageTypeEnum::Indonesian: return {"status", "level"};
        case LanguageTypeEnum::Pilipinas: return {"gift", "card", "account"};  // said so in Taglish
        default: return {};
    }
}

inline std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// True when `text` is the English `english` (case aside) and some word of it, other than numbers,
// is neither shared by the languages nor one of `language`'s own.
inline bool LeftInEnglish(const std::string& text, const std::string& english, LanguageTypeEnum language) {
    if (Lower(text) != Lower(english) || Lower(text) == Lower(kGameName)) return false;
    static const std::regex kWord(R"([A-Za-z0-9']+)");
    const auto own = OwnWords(language);
    for (auto it = std::sregex_iterator(english.begin(), english.end(), kWord); it != std::sregex_iterator(); ++it) {
        const std::string word = Lower(it->str());
        if (std::any_of(word.begin(), word.end(), [](unsigned char c) { return std::isdigit(c); })) continue;
        if (!Shared().count(word) && !own.count(word)) return true;
    }
    return false;
}

}  // namespace language_words
