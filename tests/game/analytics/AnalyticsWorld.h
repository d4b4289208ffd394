#pragma once
// The game booted through the test driver on a fresh data folder, in the US, past its loading
// screen, with the simulated ad network behind the ads; what it reported is read back from the
// SDK stand-ins' event log.
#include "app/Harness.h"
#include "game/GameApp.h"
#include "game/MainController.h"
#include "game/ads/ADManager.h"
#include "game/ads/ADUtil.h"
#include "game/analytics/StatisticsManager.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "sdk/ads/MediationSdk.h"
#include "sdk/ads/SimulatedAdNetwork.h"
#include "sdk/core/EventLog.h"
#include "support/AnalyticsEvents.h"
#include "support/FirstStart.h"
#include "support/RunOptions.h"
#include "support/TempDir.h"

#include "engine/platform/WebRequest.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class AnalyticsWorld : public ::testing::Test {
protected:
    static constexpr const char* kTotals[] = {"total_gold", "total_crash", "total_amazon", "total_gameplaytimes",
                                              "total_rv",   "total_iv",    "group_id",     "real_user",
                                              "cash_user",  "acc_cash"};

    TempDir dir;
    std::string install = "data";  // the data folder under `dir`: one install each
    std::unique_ptr<Harness> game;

    std::filesystem::path DataDir() const { return dir / install; }
    HarnessOptions Options() const {
        HarnessOptions o = support::RunOptions(DataDir(), 5);
        o.localeOverride = "en-US";
        return o;
    }

    // Boots and runs past the loading screen into the game scene, the first ads loaded.
    void Boot(HarnessOptions o) {
        if (!game) game = std::make_unique<Harness>(o);
        ASSERT_TRUE(game->Boot()) << game->Error();
        game->Frames(1);
        support::PastFirstStartScreens();
        MainController::InitOk = true;  // the bar fills fast, as after the configuration check
        game->Advance(1.5);
        ASSERT_EQ(engine::Scene::ActiveSceneName(), "Game");
    }
    void Boot() { Boot(Options()); }
    void Restart() {
        game->Quit();
        Boot(game->Options());
    }

    void TearDown() override {
        game.reset();
        sdk::MediationSdk::SetNetworkDef({});
        engine::WebRequest::Reset();
    }

    static GameData& Player() { return *GameDataManager::Instance().UserData(); }
    static StatisticsManager& Stats() { return StatisticsManager::Instance(); }

    bool AdOnScreen() { return sdk::SimulatedAdNetwork::Instance().IsShowing(); }
    void RunAdToItsEnd(double limit = 30.0) {
        for (double t = 0; t < limit && AdOnScreen(); t += Harness::kFrameSeconds) game->Frames(1);
        ASSERT_FALSE(AdOnScreen()) << "the ad was still on screen after " << limit << " s";
    }

    // Every event of the data folder's log, from every run, oldest first.
    std::vector<sdk::LoggedEvent> LogOnDisk() const { return sdk::EventLog::ReadFolder(DataDir()); }
};
