#pragma once
// The hidden test panel's switches and rules (the panel itself, GameSet, sits with the boot hub).
// The switches live in the key-value store and act only while the test mode is on; the access
// code that lets a tester in comes from the configuration's bi_name.
#include "game/config/LanguageTypeEnum.h"
#include "game/core/StorageKeys.h"

#include <string>

// The access code when the configuration's bi_name carries none; the build may set its own.
#ifndef COINPUSHER_GAMESET_FALLBACK_CODE
#define COINPUSHER_GAMESET_FALLBACK_CODE "qzx"
#endif

class GameSetSwitches {
public:
    // The store keys are StorageKeys::GameSet_*.
    static constexpr const char* kCurLanguageKey = StorageKeys::GameSet_CurLanguage;
    static constexpr const char* kCurLanguagePrefix = "当前语言：";

    // ---- Stored switches (false / 0 until set) ----
    static bool IsTestMode();
    static void SetIsTestMode(bool on);  // saves the store at once
    static bool IsADTestMode();
    static void SetIsADTestMode(bool on);
    static bool IsABTestMode();
    static void SetIsABTestMode(bool on);
    static bool IsOpenMediationDebugMode();
    static void SetIsOpenMediationDebugMode(bool on);
    static bool IsOpenAdTips();
    static void SetIsOpenAdTips(bool on);
    // The test language, 0 .. 11 (LanguageTypeEnum); it applies from the next start.
    static int CurLanguage();
    static void SetCurLanguage(int language);
    static LanguageTypeEnum CurLanguageEnum();

    // ---- Access ----
    // The three digits after the first run of capital letters in `bIName` ("CPB123" -> "123");
    // the fallback code when it has none.
    static std::string AccessCodeFor(const std::string& bIName);
    // The code for the app configuration's bi_name.
    static std::string AccessCode();
    static std::string FallbackAccessCode() { return COINPUSHER_GAMESET_FALLBACK_CODE; }
    static bool IsAccessCode(const std::string& input) { return input == AccessCode(); }

    // ---- Inputs of the panel ----
    // A number 0 .. 11 is stored as the test language, anything else stores 0; returns what was stored.
    static int OnLanguageInput(const std::string& text);
    // "当前语言：" and the name of the stored test language.
    static std::string CurLanguageText();
    // The text in upper case becomes the player's country code.
    static void OnCountryCodeInput(const std::string& text);
};
