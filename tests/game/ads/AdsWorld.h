#pragma once
// The game booted through the test driver with the simulated ad network behind the ad flow, and
// the few looks at its state the ad tests need.
#include "app/Harness.h"
#include "engine/core/LocalClock.h"
#include "game/ads/ADManager.h"
#include "game/ads/ADUtil.h"
#include "sdk/ads/MediationSdk.h"
#include "support/AnalyticsEvents.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "sdk/ads/SimulatedAdNetwork.h"
#include "support/RunOptions.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

class AdsWorld : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<Harness> game;

    // Boots on a fresh folder; `def` tunes the network (loads, ad lengths, its name), `locale` gives
    // the device's country. Runs until the first ads have loaded (1 s by default).
    void Boot(sdk::SimulatedAdNetworkDef def = {}, const std::string& answer = "watched", const std::string& locale = "en-US") {
        sdk::MediationSdk::SetNetworkDef(def);
        HarnessOptions o = support::RunOptions(dir / "data", 1);
        o.localeOverride = locale;
        game = std::make_unique<Harness>(o);
        ASSERT_TRUE(game->AdAnswer(answer)) << game->Error();
        ASSERT_TRUE(game->Boot()) << game->Error();
        game->Advance(1.5);
    }
    void TearDown() override {
        game.reset();
        sdk::MediationSdk::SetNetworkDef({});
    }

    GameData& Player() { return *GameDataManager::Instance().UserData(); }
    // A player past the new-player rule (two games played).
    void MakeRegularPlayer() { Player().PlayGameTimes = 2; }

    sdk::SimulatedAdNetwork& Network() { return sdk::SimulatedAdNetwork::Instance(); }
    bool AdOnScreen() { return Network().IsShowing(); }
    // Runs frames until the ad on screen has closed (at most `limit` seconds).
    void RunAdToItsEnd(double limit = 30.0) {
        for (double t = 0; t < limit && AdOnScreen(); t += Harness::kFrameSeconds) game->Frames(1);
        ASSERT_FALSE(AdOnScreen()) << "the ad was still on screen after " << limit << " s";
    }
    int Sent(const std::string& event) { return analyticstest::Count(event); }
};
