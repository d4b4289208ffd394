#pragma once
// The hidden test panel ("Prefabs/GameBugTest/GameSet"): opened from the loading panel, let in by
// a three-character access code, it shows the stored switches of GameSetSwitches and a few
// one-press actions (grant cash or gold, count ads, show the device language).
#include "game/config/GameSetSwitches.h"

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

// The switches' statics read as GameSet's too (GameSet::IsTestMode), as the rules name them.
class GameSet : public engine::Component, public GameSetSwitches {
    ENGINE_COMPONENT(GameSet)

public:
    // ---- The panel object ----
    static inline engine::ObjectRef mGameSet;
    // The game opens the panel only from the loading panel, so this stays false.
    static inline bool mHasInGame = false;
    // The panel exists and is active (the loading panel waits while it is).
    static bool IsShowGameSet();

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

    engine::ui::Text* mStatusText = nullptr;
};
