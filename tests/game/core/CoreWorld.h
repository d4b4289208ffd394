#pragma once
// A fresh world for the core's tests: its own data folder for the key-value store, a simulated
// local clock at a fixed moment, a seeded random source, an empty scene, fresh singletons and
// the two table rows the player record reads.
#include "support/TempDir.h"

#include "game/config/LanguageManager.h"
#include "game/config/TableStore.h"
#include "game/core/SingletonRegistry.h"

#include "engine/core/DateTime.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/PrefsStore.h"
#include "engine/routine/Routines.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "sdk/StandIns.h"

#include <gtest/gtest.h>

class CoreWorld : public ::testing::Test {
protected:
    // 03/07/2025 18:05:09.250: a fraction of a second on purpose, stored records drop it.
    static engine::DateTime Start() { return engine::DateTime::FromParts(2025, 3, 7, 18, 5, 9, 250); }
    static constexpr int kNeedCash = 10000;
    static constexpr int kActiveDur = 259200;
    static constexpr int kShopRows = 4;

    // Fresh before any fixture member takes a reference to a service.
    CoreWorld() { Fresh(); }

    void SetUp() override {
        ASSERT_TRUE(engine::PrefsStore::Instance().Open(dir_.path()));
        engine::LocalClock::UseSimulatedClock(Start());
        engine::Random::InitState(1234);
        TableStore::LoadFromText<NewPlayerActive_Record>(
            R"([{"NeedCash": 10000, "ActiveDur": 259200, "AmazonConditionDay": 3, "AmazonConditionAd": 30}])", "test");
        TableStore::LoadFromText<Shop_Record>(
            R"([{"Id": 1, "CostType": "Gold", "CostValue": 0}, {"Id": 2, "CostType": "Gold", "CostValue": 5},
                {"Id": 3, "CostType": "Gold", "CostValue": 6}, {"Id": 4, "CostType": "Gold", "CostValue": 7}])",
            "test");
    }

    void TearDown() override {
        Fresh();
        engine::PrefsStore::Instance().Close();
        engine::LocalClock::UseRealClock();
    }

    // Moves the device clock by `seconds`.
    static void Pass(double seconds) { engine::LocalClock::Shift(seconds); }

    // One engine frame of the parts the core uses: components, then routines.
    static void Frame(float dt) {
        engine::Time::BeginFrame(dt);
        engine::Scene::RunUpdate();
        engine::Routines::RunNextFramePhase();
        engine::Scene::FlushDestroyed();
    }

    TempDir dir_{"coinpusher-core"};

private:
    static void Fresh() {
        engine::Routines::Reset();
        engine::Tweens::Reset();
        engine::Scene::Reset();
        ResetAllSingletons();
        sdk::ResetStandIns();
        LanguageManager::Reset();
        TableStore::Reset();
        engine::Time::Reset();
    }
};
