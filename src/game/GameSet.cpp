/*
 * Builds and runs a test panel with two pages, an access page and a main page of actions and
 * switches. ShowGameSet creates the panel once and afterwards reactivates the same object, which
 * the static mGameSet tracks. On the panel's first frame Start finds the widgets, fills them from
 * the stored values and then attaches listeners that write changes back through the
 * GameSetSwitches setters, the player record or LanguageManager. A missing required widget stops
 * the wiring as a whole, while a missing button or toggle pair costs just that control.
 */
#include "game/GameSet.h"

#include "game/ads/MySelector.h"
#include "game/config/LanguageManager.h"
#include "game/core/GameDataManager.h"
#include "game/ui/TipsManager.h"
#include "game/ui/UIManager.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <algorithm>
#include <cctype>

// False both before the panel is first built and after Hide, since either a missing object or an
// inactive one counts as not shown.
bool GameSet::IsShowGameSet() {
    engine::GameObject* panel = mGameSet.Get();
    return panel && panel->activeSelf();
}

// ---------------------------------------------------------------------------
// The panel
// ---------------------------------------------------------------------------

void GameSet::ShowGameSet(bool hasInGame) {
    // Stored before the early return, so a panel that is shown again also takes the caller's
    // latest value. OnTestModeButton reads it to choose between quitting and hiding.
    mHasInGame = hasInGame;
    if (engine::GameObject* panel = mGameSet.Get()) {
        panel->SetActive(true);
        panel->SetAsLastSibling();
        return;
    }
    ENGINE_FAIL_COND_MSG(!UIManager::HasInstance() || !UIManager::Instance().UiCanvas,
                         "GameSet.ShowGameSet needs the panel manager's canvas (UIManager.Init runs first).");
    // The panel's own component types, for its asset.
    engine::ComponentRegistry::RegisterOnce<GameSet>();
    engine::ComponentRegistry::RegisterOnce<MySelector>();
    engine::GameObject* panel = engine::Prefab::Instantiate(kPrefabPath, UIManager::Instance().UiCanvas->gameObject());
    if (!panel) return;  // the loader logged why
    // The asset may already carry the component; adding a second one would run Start twice and
    // attach each listener twice.
    if (!panel->GetComponent<GameSet>()) panel->AddComponent<GameSet>();
    panel->SetName("GameSet");
    panel->SetAsLastSibling();  // over every layer root
    mGameSet = panel;
}

void GameSet::Start() {
    // The lines below use Pre, Main and the required widgets without null checks, so they depend
    // on this call having found them all.
    if (!FindWidgets()) return;
    gameObject()->Find("Pre")->SetActive(true);
    gameObject()->Find("Main")->SetActive(false);

    BindButton("Pre/Button", [this] {
        // A wrong code leaves the access page up with no message, and the text stays for another
        // try.
        if (!IsAccessCode(mInput->text())) return;
        gameObject()->Find("Pre")->SetActive(false);
        gameObject()->Find("Main")->SetActive(true);
    });
    BindButton("Main/Close", [this] { Hide(); });

    BindButton("Main/Content/Btn1", [] {
        for (int i = 0; i < 10; ++i) GameDataManager::Instance().AddAdTimes();
    });
    BindButton("Main/Content/Btn2", [] {});
    BindButton("Main/Content/Btn3", [] { GameDataManager::Instance().AddReward(Reward::Cash, 50000, true); });
    BindButton("Main/Content/Btn4", [] { GameDataManager::Instance().AddReward(Reward::Gold, 1000000, true); });
    BindButton("Main/Content/Btn5", [] { TipsManager::Instance().ShowTips(engine::Device::LanguageCode(), 1.0f); });
    BindButton("Main/Content/Btn6", [] {});

    BindPair(mABTestToggles, "Main/Switches/ABTest", IsABTestMode, SetIsABTestMode);
    BindPair(mADTestToggles, "Main/Switches/ADTest", IsADTestMode, SetIsADTestMode);
    BindPair(mMaxTestToggles, "Main/Switches/MaxDebug", IsOpenMediationDebugMode, SetIsOpenMediationDebugMode);
    BindPair(mAdTipsToggles, "Main/Switches/AdTips", IsOpenAdTips, SetIsOpenAdTips);

    mCurLanguageText->text = CurLanguageText();
    // Fields are filled without notifying, so showing a stored value is not taken for an edit and
    // written back.
    mLanguageInput->SetTextWithoutNotify(std::to_string(CurLanguage()));
    mLanguageInput->onValueChanged.AddListener([this](const std::string& text) {
        OnLanguageInput(text);
        mCurLanguageText->text = CurLanguageText();
    });

    mGroupInput->SetTextWithoutNotify("");
    // Listens for the end of the edit, unlike the language and country fields, which act on each
    // change, so a half-typed group does not reach the record.
    mGroupInput->onEndEdit.AddListener([](const std::string& text) {
        GameData* data = GameDataManager::UserData();
        // An edit ended with nothing typed keeps the group: an empty group is no group.
        if (!data || text.empty()) return;
        std::string upper = text;
        // The lambda takes unsigned char because std::toupper is undefined for negative values,
        // which a plain char can hold for non-ASCII bytes. Typing "b" stores "B".
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
        data->GroupId = upper;
    });

    mCountryCodeInput->SetTextWithoutNotify(LanguageManager::Instance().CountryCode());
    mCountryCodeInput->onValueChanged.AddListener([](const std::string& text) { OnCountryCodeInput(text); });

    mBtn1->onClick.AddListener([this] { OnTestModeButton(true); });
    mBtn2->onClick.AddListener([this] { OnTestModeButton(false); });
    RefreshStatus();
}

bool GameSet::FindWidgets() {
    engine::GameObject* root = gameObject();
    auto find = [root]<class T>(const char* path, T*& out) {
        engine::GameObject* node = root->Find(path);
        out = node ? node->GetComponent<T>() : nullptr;
        if (!out) engine::Log::Error("GameSet panel asset lacks {} at {}", T::kTypeName, path);
        return out != nullptr;
    };
    bool ok = root->Find("Pre") && root->Find("Main");
    if (!ok) engine::Log::Error("GameSet panel asset lacks its pages Pre and Main");
    // The lookup stands before "&& ok" so that it runs even after an earlier failure; one pass
    // then logs each missing widget. With the operands swapped, the search would stop at the first
    // one.
    ok = find("Pre/Input", mInput) && ok;
    ok = find("Main/Language/Input", mLanguageInput) && ok;
    ok = find("Main/Language/Current", mCurLanguageText) && ok;
    ok = find("Main/Group/Input", mGroupInput) && ok;
    ok = find("Main/Country/Input", mCountryCodeInput) && ok;
    ok = find("Main/TestModeOn", mBtn1) && ok;
    ok = find("Main/TestModeOff", mBtn2) && ok;
    find("Main/Status", mStatusText);  // optional
    return ok;
}

// Shows one stored switch as two opposite toggles. With true stored, Off is shown unselected and
// On selected. The setter hangs on the Off toggle alone and inverts its value: Off becoming
// selected calls set(false), and Off becoming unselected calls set(true).
void GameSet::BindPair(TogglePair& pair, const char* path, bool (*get)(), void (*set)(bool)) {
    engine::GameObject* row = gameObject()->Find(path);
    engine::GameObject* off = row ? row->Find("Off") : nullptr;
    engine::GameObject* on = row ? row->Find("On") : nullptr;
    pair = {off ? off->GetComponent<engine::ui::Toggle>() : nullptr, on ? on->GetComponent<engine::ui::Toggle>() : nullptr};
    if (!pair[0] || !pair[1]) {
        engine::Log::Error("GameSet panel asset lacks the toggles Off and On at {}", path);
        return;
    }
    // Read once, so both toggles show the same answer.
    const bool stored = get();
    pair[0]->SetIsOnWithoutNotify(!stored);
    pair[1]->SetIsOnWithoutNotify(stored);
    pair[0]->onValueChanged.AddListener([set](bool offOn) { set(!offOn); });
}

engine::ui::Button* GameSet::BindButton(const char* path, std::function<void()> action) {
    engine::GameObject* node = gameObject()->Find(path);
    auto* button = node ? node->GetComponent<engine::ui::Button>() : nullptr;
    if (!button) {
        engine::Log::Error("GameSet panel asset lacks the button {}", path);
        return nullptr;
    }
    button->onClick.AddListener(std::move(action));
    return button;
}

// The mode is stored before either way out, so it is already set when the quit request or Hide
// follows.
void GameSet::OnTestModeButton(bool on) {
    SetIsTestMode(on);
    RefreshStatus();
    if (mHasInGame) {
        engine::Engine::RequestQuit();
        return;
    }
    Hide();
}

void GameSet::RefreshStatus() {
    // The status label is the one widget FindWidgets lets be absent, hence the null check.
    if (mStatusText) mStatusText->text = IsTestMode() ? "Test mode: ON" : "Test mode: OFF";
}

// Deactivates the panel instead of destroying it, so mGameSet still refers to it and the next
// ShowGameSet reuses it with its listeners in place.
void GameSet::Hide() { gameObject()->SetActive(false); }
