#pragma once
// What the game asks of the device: its language, locale and country, and opening a web or mail
// address in the desktop's handler.
//
// The locale comes from the app's override (--lang), else LC_ALL, LC_MESSAGES, LANG (the first
// one set and not empty). "pt_BR.UTF-8" reads as "pt-BR"; "C", "POSIX" or nothing as "en-US".
#include <functional>
#include <string>

namespace engine {

class Device {
public:
    // "pt-BR", "fil", "hi-IN", "zh-TW", "zh-Hant-HK"; "en-US" when nothing usable is set.
    static std::string LocaleCode();
    // The language part of LocaleCode: "pt", "fil", "zh".
    static std::string LanguageCode();
    // English name of the language: "English", "Portuguese", "ChineseTraditional",
    // "ChineseSimplified", "Hindi", "Filipino", ... "Unknown" for the languages the game has no use for.
    static std::string LanguageName();
    // Region of the locale, upper case ("BR"); "US" when the locale names none.
    static std::string CountryCode();

    // A locale in either form ("pt-BR", "pt_BR.UTF-8"); empty returns to the environment's.
    // A value that is no locale is refused with a log line and changes nothing.
    static void SetLocaleOverride(const std::string& locale);

    // Opens a "mailto:", "http:" or "https:" address with xdg-open. False when the address has
    // another scheme or no opener could be started.
    static bool OpenUrl(const std::string& url);
    // Tests record the address instead of starting a program; nullptr restores xdg-open.
    static void SetUrlOpenerForTests(std::function<void(const std::string&)> opener);

    // The rules above on given text, for the app and tests.
    static std::string NormalizeLocale(const std::string& raw);       // "" when it is no locale
    static std::string LanguageNameOf(const std::string& localeCode);  // of a normalized code
    static std::string CountryOf(const std::string& localeCode);       // of a normalized code
};

}  // namespace engine
