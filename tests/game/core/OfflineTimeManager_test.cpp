/*
 * Checks the tokens a player gains for time spent away, with OfflineTimeManager running as a
 * component in a test scene and the clock moved by hand. Going to the background or quitting
 * stores the moment; coming back starts a refill that runs a few frames later and changes CardNum
 * in the player record. The stored moment is one decimal number under "LastTime", and the packing
 * tests fix its form.
 */
#include "CoreWorld.h"

#include "game/core/EventCenterManager.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEvents.h"
#include "game/core/LocalDataUtil.h"
#include "game/core/OfflineTimeManager.h"

#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using engine::DateTime;
using engine::LocalClock;

class OfflineTest : public CoreWorld {
protected:
    void SetUp() override {
        CoreWorld::SetUp();
        GameDataManager::Instance().LoadData();
        engine::GameObject::Create("Offline")->AddComponent<OfflineTimeManager>();
        Frame(0.016f);
        // Registered after the first frame, so events sent while the component starts up are not
        // counted.
        EventCenterManager::Register<UpdateGameCardEvent>(this, [this](const UpdateGameCardEvent&) { ++counterEvents; });
    }
    // Dereferences the record pointer, so it must not be called while a test has moved the record
    // out.
    GameData& Data() { return *GameDataManager::Instance().Data; }

    // To the background for `seconds` and back, then the frames the refill waits for.
    void AwayFor(double seconds) {
        engine::Scene::BroadcastPause(true);
        Pass(seconds);
        engine::Scene::BroadcastPause(false);
        Frame(0.016f);
        Frame(0.016f);
    }
    int counterEvents = 0;
};

TEST_F(OfflineTest, TimeAwayRefillsOneTokenPerFiveSeconds) {
    struct Case {
        int tokens;
        double away;
        int expected;
        int counterEvents;
    };
    // Away time counts in whole steps of five seconds. The counter event does not depend on a
    // gain: 30 tokens with nothing earned still send one, while a player who keeps 48 gets none.
    const Case cases[] = {
        {30, 95, 49, 1},    // 19 earned
        {30, 100, 40, 1},   // 20 earned reaches 50: set to 40, and the counter told
        {30, 4.9, 30, 1},   // nothing earned yet
        {48, 3600, 48, 0},  // 40 would take tokens away: the player keeps 48
        {50, 3600, 50, 0},  // full: no refill
        {120, 3600, 120, 0},
        {30, -600, 30, 1},  // the clock set back counts as no time away
    };
    // The rows share one record and one running clock. They stay independent because each sets its
    // own token count and AwayFor stores a new starting moment.
    for (const Case& c : cases) {
        Data().CardNum = c.tokens;
        counterEvents = 0;
        AwayFor(c.away);
        EXPECT_EQ(Data().CardNum, c.expected) << c.tokens << " tokens, " << c.away << " s away";
        EXPECT_EQ(counterEvents, c.counterEvents) << c.tokens << " tokens, " << c.away << " s away";
    }
}

TEST_F(OfflineTest, GoingToTheBackgroundNotesTheMomentInTheRecordAndTheStore) {
    Pass(42);
    engine::Scene::BroadcastPause(true);
    EXPECT_EQ(Data().LastExitTime, LocalClock::Now());
    auto last = OfflineTimeManager::ReadLastTime();
    ASSERT_TRUE(last);
    EXPECT_EQ(*last, LocalClock::Now());
}

TEST_F(OfflineTest, QuittingNotesTheMomentForTheNextStart) {
    engine::Scene::BroadcastQuit();
    const DateTime quitAt = LocalClock::Now();
    ASSERT_TRUE(OfflineTimeManager::ReadLastTime());
    EXPECT_EQ(*OfflineTimeManager::ReadLastTime(), quitAt);
}

TEST_F(OfflineTest, ThePackedFormIsTheTicksWithTheLocalMarkerInDecimal) {
    const DateTime moment = DateTime::FromParts(2025, 3, 7, 18, 5, 9, 250);
    const int64_t packed = OfflineTimeManager::ToBinary(moment);
    EXPECT_LT(packed, 0) << "the local marker is the top bit";
    // Shifted as unsigned so that no sign bits are copied in. The result 2 is binary 10: the top
    // bit is set and the one below it is clear.
    EXPECT_EQ(static_cast<uint64_t>(packed) >> 62, 2u);
    EXPECT_EQ(OfflineTimeManager::FromBinary(packed), moment) << "exact to the tick";
    // A plain (unmarked) value is the wall clock as it is.
    EXPECT_EQ(OfflineTimeManager::FromBinary(moment.Ticks()), moment);

    OfflineTimeManager::StoreLastTime();
    const std::string text = LocalDataUtil::GetString("LastTime");
    EXPECT_EQ(text, std::to_string(OfflineTimeManager::ToBinary(LocalClock::Now())));
}

// Had the 1000 seconds counted, 200 tokens would have been earned and the count would have been
// set to 40. Staying at 10 shows that the bad text gives no refill at all.
TEST_F(OfflineTest, AnUnreadableLastTimeCountsNoTimeAway) {
    LocalDataUtil::SetString("LastTime", "yesterday");
    Data().CardNum = 10;
    engine::LogCapture logs;
    Pass(1000);
    OfflineTimeManager::RefillForTimeAway();
    EXPECT_EQ(Data().CardNum, 10);
    EXPECT_TRUE(logs.Contains("LastTime"));
}

// The return happens while there is no record, and two frames pass without one. Once it is back,
// the 50 seconds still give 10 tokens, added to the 20 set in the meantime.
TEST_F(OfflineTest, TheRefillWaitsForThePlayerRecord) {
    OfflineTimeManager::StoreLastTime();
    auto held = std::move(GameDataManager::Instance().Data);  // as before the record is loaded
    Pass(50);
    engine::Scene::BroadcastPause(false);
    Frame(0.016f);
    Frame(0.016f);
    held->CardNum = 20;
    GameDataManager::Instance().Data = std::move(held);
    Frame(0.016f);
    Frame(0.016f);
    EXPECT_EQ(Data().CardNum, 30);
}

}  // namespace
