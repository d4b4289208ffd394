#pragma once
// The real game booted headless into its game scene, with the cash-out screens reached as a
// player reaches them (the main screen's button, the rows' buttons, the editor's field) and looks
// at what they show.
#include "app/Harness.h"
#include "game/MainController.h"
#include "game/cashout/CashOutTaskManager.h"
#include "game/config/LanguageManager.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/ui/UIManager.h"
#include "support/FirstStart.h"
#include "support/RunOptions.h"
#include "support/TempDir.h"

#include "engine/platform/PrefsStore.h"
#include "engine/platform/WebRequest.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class CashOutScreensWorld : public ::testing::Test {
protected:
    static constexpr const char* kMenu = "MainController/MainLayerParent/UI_Menu";
    static constexpr const char* kPre = "MainController/MainLayerParent/UI_CashoutPre";
    static constexpr const char* kList = "MainController/MainLayerParent/UI_CashCashOut";
    static constexpr const char* kHistory = "MainController/MainLayerParent/UI_History";
    static constexpr const char* kEditor = "MainController/PopupLayerParent/UI_NewPlayerEditInfo";
    static constexpr const char* kConfirm = "MainController/PopupLayerParent/UI_InfoConfirm";
    static constexpr const char* kWait = "MainController/PopupLayerParent/UI_CoWait";
    static constexpr const char* kField = "MainController/PopupLayerParent/UI_NewPlayerEditInfo/Bg/InputField";

    TempDir dir;
    std::unique_ptr<Harness> game;

    // Boots into the game scene for a player in `country`; `seenIntroduction` false is a fresh install.
    void Boot(const std::string& country = "US", bool seenIntroduction = true) {
        HarnessOptions o = support::RunOptions(dir / "data", 9);
        o.localeOverride = "en-US";
        game = std::make_unique<Harness>(o);
        ASSERT_TRUE(game->Boot()) << game->Error();
        game->Frames(1);
        LanguageManager::Instance().SetCountryCode(country);
        if (seenIntroduction) support::PastFirstStartScreens();
        MainController::InitOk = true;
        game->Advance(1.5);
        ASSERT_EQ(engine::Scene::ActiveSceneName(), "Game");
    }
    // The game quits, `key` is written into its store as a damaged record would be, and it boots
    // again into the game scene.
    void RestartWithStored(const std::string& key, const std::string& text) {
        game->Quit();
        auto& prefs = engine::PrefsStore::Instance();
        ASSERT_TRUE(prefs.Open(dir / "data"));
        prefs.SetString(key, text);
        prefs.Save();
        prefs.Close();
        ASSERT_TRUE(game->Boot()) << game->Error();
        game->Frames(1);
        MainController::InitOk = true;
        game->Advance(1.5);
    }
    void TearDown() override {
        game.reset();
        engine::WebRequest::Reset();
    }

    static CashOutTaskManager& CashOut() { return CashOutTaskManager::Instance(); }
    static const CashOutTaskData& CashTask(int i) { return CashOut().Data.CashTasks.at(static_cast<size_t>(i)); }
    static GameData& Player() { return *GameDataManager::UserData(); }
    static int Cash() { return GameDataManager::Instance().GetNumByType(Reward::Cash); }

    // A row of the list or of the history, or a toggle of the editor: the template, then its copies.
    static std::string Row(const std::string& list, int i) {
        return list + "/CardItem" + (i == 0 ? std::string() : std::to_string(i));
    }
    static std::string ListRow(int i) { return Row(std::string(kList) + "/1/List/Content", i); }
    static std::string HistoryRow(int i) { return Row(std::string(kHistory) + "/List/Content", i); }
    static std::string Method(int i) { return Row(std::string(kEditor) + "/Bg/CardList/Content", i); }

    static engine::GameObject* At(const std::string& path) { return engine::Scene::Find(path); }
    static bool Shown(const std::string& path) {
        engine::GameObject* o = At(path);
        return o && o->activeInHierarchy();
    }
    static engine::ui::Text* TextAt(const std::string& path) {
        engine::GameObject* o = At(path);
        return o ? o->GetComponent<engine::ui::Text>() : nullptr;
    }
    static std::string Text(const std::string& path) {
        engine::ui::Text* t = TextAt(path);
        return t ? t->text : "<no text at " + path + ">";
    }
    static std::string Sprite(const std::string& path) {
        engine::GameObject* o = At(path);
        auto* image = o ? o->GetComponent<engine::ui::Image>() : nullptr;
        return image ? image->sprite : "<no image at " + path + ">";
    }
    static std::string Say(LanguageEnum key, const std::vector<std::string>& params = {}) {
        return LanguageManager::Instance().GetString(key, params);
    }

    // A tap, then the frames a popup's opening takes.
    void Press(const std::string& path) {
        ASSERT_TRUE(game->Press(path)) << game->Error();
        game->Advance(0.5);
    }
    void Type(const std::string& text) { ASSERT_TRUE(game->Type(kField, text)) << game->Error(); }
    void OpenList() { Press(std::string(kMenu) + "/CoBtn"); }
    void AddCash(int amount) { ASSERT_TRUE(game->Reward("Cash", amount)) << game->Error(); }
};
