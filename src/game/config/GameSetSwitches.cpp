/*
 * Keeps the test panel's switches in the store through LocalDataUtil and turns the tester's typed
 * text into values that can be stored. Nothing is cached here, so a getter sees the last value
 * written. The getters don't look at IsTestMode, so code that acts on another switch has to check
 * the test mode as well. Apart from SetIsTestMode, the setters change the store without calling
 * Save.
 */
#include "game/config/GameSetSwitches.h"

#include "game/config/ConfigManager.h"
#include "game/config/LanguageManager.h"
#include "game/core/LocalDataUtil.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <regex>

namespace {

bool GetFlag(const char* key) { return LocalDataUtil::GetBool(key, false); }
void SetFlag(const char* key, bool on) { LocalDataUtil::SetBool(key, on); }

}  // namespace

bool GameSetSwitches::IsTestMode() { return GetFlag(StorageKeys::GameSet_IsTestMode); }
void GameSetSwitches::SetIsTestMode(bool on) {
    SetFlag(StorageKeys::GameSet_IsTestMode, on);
    // The test mode decides the next start's language and ads: it must outlive a crash.
    LocalDataUtil::Save();
}
bool GameSetSwitches::IsADTestMode() { return GetFlag(StorageKeys::GameSet_IsADTestMode); }
void GameSetSwitches::SetIsADTestMode(bool on) { SetFlag(StorageKeys::GameSet_IsADTestMode, on); }
bool GameSetSwitches::IsABTestMode() { return GetFlag(StorageKeys::GameSet_ISABTestMode); }
void GameSetSwitches::SetIsABTestMode(bool on) { SetFlag(StorageKeys::GameSet_ISABTestMode, on); }
bool GameSetSwitches::IsOpenMediationDebugMode() { return GetFlag(StorageKeys::GameSet_OpenMaxDebugMode); }
void GameSetSwitches::SetIsOpenMediationDebugMode(bool on) { SetFlag(StorageKeys::GameSet_OpenMaxDebugMode, on); }
bool GameSetSwitches::IsOpenAdTips() { return GetFlag(StorageKeys::GameSet_OpenAdTips); }
void GameSetSwitches::SetIsOpenAdTips(bool on) { SetFlag(StorageKeys::GameSet_OpenAdTips, on); }

int GameSetSwitches::CurLanguage() {
    const int stored = LocalDataUtil::GetInt(kCurLanguageKey, 0);
    // A value written by hand or an older build outside the languages reads as English.
    return LanguageTypeFromIndex(stored) ? stored : 0;
}
void GameSetSwitches::SetCurLanguage(int language) {
    LocalDataUtil::SetInt(kCurLanguageKey, LanguageTypeFromIndex(language) ? language : 0);
}
// The cast needs no range check of its own: CurLanguage has already replaced an unknown index by
// 0.
LanguageTypeEnum GameSetSwitches::CurLanguageEnum() { return static_cast<LanguageTypeEnum>(CurLanguage()); }

std::string GameSetSwitches::AccessCodeFor(const std::string& bIName) {
    // The search isn't anchored and takes the leftmost capitals directly followed by three digits:
    // "AB12CD3456" skips "AB12" and gives "345".
    static const std::regex pattern("[A-Z]+(\\d{3})");
    std::smatch match;
    if (std::regex_search(bIName, match, pattern)) return match[1].str();
    return FallbackAccessCode();
}

std::string GameSetSwitches::AccessCode() { return AccessCodeFor(ConfigManager::Instance().basic().bIName); }

int GameSetSwitches::OnLanguageInput(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be a number: "7" stores 7, while "", "+7", " 7", "7a" and a number too
    // large for int all store 0.
    if (ec != std::errc() || p != end || !LanguageTypeFromIndex(value)) value = 0;
    SetCurLanguage(value);
    return value;
}

std::string GameSetSwitches::CurLanguageText() {
    return std::string(kCurLanguagePrefix) + std::string(LanguageTypeEnumName(CurLanguageEnum()));
}

void GameSetSwitches::OnCountryCodeInput(const std::string& text) {
    std::string upper = text;
    // The unsigned char parameter matters: std::toupper is undefined for negative values, which
    // bytes above 127 can be as plain char.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    LanguageManager::Instance().SetCountryCode(upper);
}
