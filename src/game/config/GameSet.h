#pragma once
// The hidden test panel's switches and rules. The switches live in the key-value store and act
// only while the test mode is on; the panel ("Prefabs/GameBugTest/GameSet") opens from the
// loading panel and is let in by a three-character access code.
#include "game/config/LanguageTypeEnum.h"
#include "game/core/StorageKeys.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <array>
#include <functional>
#include <string>

namespace engine::ui {
class Button;
class InputField;
class Text;
class Toggle;
}  // namespace engine::ui

// The access code when the configuration's bi_name carries none; the build may set its own.
#ifndef COINPUSHER_GAMESET_FALLBACK_CODE
#define COINPUSHER_GAMESET_FALLBACK_CODE "qzx"
#endif

class GameSet : public engine::Component {
    COIN_COMPONENT(GameSet)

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

    // ---- The panel object ----
    static inline engine::ObjectRef mGameSet;
    // The game opens the panel only from the loading panel, so this stays false.
    static inline bool mHasInGame = false;
    // The panel exists and is active (the loading panel waits while it is).
    static bool IsShowGameSet();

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

    // ---- The panel ----
    static constexpr const char* kPrefabPath = "GameBugTest/GameSet";
    // Builds the panel on the UI canvas (above every layer) on first use, or shows it again.
    static void ShowGameSet(bool hasInGame);

    GameSet() = default;
    GameSet(const GameSet&) = default;

    // The panel's first frame: the access page, then the widgets wired to the switches.
    void Start() override;

    // Pairs of toggles: [0] "off", [1] "on".
    using TogglePair = std::array<engine::ui::Toggle*, 2>;
    TogglePair mABTestToggles{};
    TogglePair mADTestToggles{};
    TogglePair mMaxTestToggles{};
    TogglePair mAdTipsToggles{};
    engine::ui::InputField* mLanguageInput = nullptr;
    engine::ui::Text* mCurLanguageText = nullptr;
    engine::ui::InputField* mInput = nullptr;
    engine::ui::InputField* mGroupInput = nullptr;
    engine::ui::InputField* mCountryCodeInput = nullptr;
    engine::ui::Button* mBtn1 = nullptr;
    engine::ui::Button* mBtn2 = nullptr;

private:
    void Hide();
    void OnTestModeButton(bool on);
    void RefreshStatus();
    bool FindWidgets();
    void BindPair(TogglePair& pair, const char* path, bool (*get)(), void (*set)(bool));
    engine::ui::Button* BindButton(const char* path, std::function<void()> action);

    engine::ui::Text* mStatusText_ = nullptr;
};
