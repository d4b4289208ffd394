/*
 * Tests derive from this fixture and call Boot, which starts the harness, waits for the game scene
 * and only then sets `ui`. After that a test presses buttons and reads panels by their paths under
 * the popup layer, and lets time pass through `game`. Player data, ad requests and sent events are
 * read from the game's shared state, not from copies kept here.
 */
#pragma once
// The real game booted headless through the loading screen into the game scene, with the
// simulated ad network behind the ad flow, and the few looks at a reward popup its tests need:
// children by path, presses, the ad on screen run to its end.
#include "app/Harness.h"
#include "game/ads/ADManager.h"
#include "game/ads/ADUtil.h"
#include "game/analytics/StatisticsManager.h"
#include "support/AnalyticsEvents.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/MainController.h"
#include "game/ui/UIManager.h"
#include "sdk/ads/SimulatedAdNetwork.h"
#include "support/TempDir.h"

#include "engine/platform/WebRequest.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "support/RunOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

class PopupWorld : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<Harness> game;
    UIManager* ui = nullptr;

    // `answer`: what the simulated network answers every ad load ("watched", "closed", "nofill").
    void Boot(engine::RunMode mode = engine::RunMode::Headless, uint64_t seed = 11, const std::string& answer = "watched") {
        HarnessOptions o = support::RunOptions(dir / ("data-" + answer), seed);
        o.mode = mode;
        game = std::make_unique<Harness>(o);
        // Set ahead of Boot, so an ad loaded during start-up already gets this answer. A failed
        // ASSERT leaves only this function; a test body that called it runs on.
        ASSERT_TRUE(game->AdAnswer(answer)) << game->Error();
        ASSERT_TRUE(game->Boot()) << game->Error();
        // When the boot succeeds but the game is not running, `ui` stays null and Shown may not be
        // called.
        if (!game->IsRunning()) return;
        game->Frames(1);
        MainController::InitOk = true;
        game->Advance(1.5);
        ASSERT_EQ(engine::Scene::ActiveSceneName(), "Game");
        ui = &UIManager::Instance();
    }
    void TearDown() override {
        // The game goes first, so it is no longer running when the web request state is reset.
        game.reset();
        engine::WebRequest::Reset();
    }

    GameData& Player() { return *GameDataManager::Instance().UserData(); }
    // Past the new-player rule: interstitials may show.
    void MakeRegularPlayer() { Player().PlayGameTimes = 2; }

    static std::string PathOf(const std::string& panel, const std::string& child) {
        return "MainController/PopupLayerParent/" + panel + "/" + child;
    }
    engine::GameObject* Child(const std::string& panel, const std::string& child) {
        return engine::Scene::Find(PathOf(panel, child));
    }
    // False both for a hidden child and for a path that matches nothing.
    bool Active(const std::string& panel, const std::string& child) {
        engine::GameObject* o = Child(panel, child);
        return o && o->activeInHierarchy();
    }
    // The marker text carries the child's path, so a failed comparison shows which one had no
    // text.
    std::string TextOf(const std::string& panel, const std::string& child) {
        engine::GameObject* o = Child(panel, child);
        auto* text = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text : "<no text at " + child + ">";
    }
    bool Press(const std::string& panel, const std::string& child) { return game->Press(PathOf(panel, child)); }
    bool Shown(const std::string& panel) {
        UIView* view = ui->FindView(panel);
        return view && view->gameObject()->activeInHierarchy();
    }

    bool AdOnScreen() { return sdk::SimulatedAdNetwork::Instance().IsShowing(); }
    // With no ad on screen this returns at once and passes, so assert AdOnScreen first where the
    // ad itself matters.
    void RunAdToItsEnd(double limit = 30.0) {
        for (double t = 0; t < limit && AdOnScreen(); t += Harness::kFrameSeconds) game->Frames(1);
        ASSERT_FALSE(AdOnScreen()) << "the ad was still on screen after " << limit << " s";
    }
    int Requests(const std::string& kind) {
        const auto& all = ADUtil::Requests();
        return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const AdRequest& r) { return r.kind == kind; }));
    }
    // An empty `type` counts every event of that name; otherwise an event without the property
    // reads as "" and is left out.
    int Sent(const std::string& event, const std::string& type = "") {
        int n = 0;
        for (const auto& e : analyticstest::Sent(event))
            if (type.empty() || e.properties.value("type", "") == type) ++n;
        return n;
    }
};
