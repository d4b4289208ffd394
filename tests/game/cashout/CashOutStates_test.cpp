// The road of a cash-out request: the balance rules that make a card available, the start of a
// request, the waiting day, the ten scratches, the review and the history; the events each step
// raises and the payout accounts.
#include "CashOutWorld.h"

#include "game/analytics/SocialMgr.h"
#include "game/core/events/TrackAttributionEvent.h"

#include "sdk/core/EventLog.h"
#include "sdk/social/SocialSdk.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::DateTime;
using S = TCashOutState;

// Tests the rules of a cash-out request directly on CashOutTaskManager, with no screens. Balance
// changes switch a task between unavailable and available, NextState starts it and moves it on,
// and Update and PlayScratch call for the later steps by time and by count. The clock is set by
// hand, so ends can be checked to the millisecond. The refresh events heard are collected in a
// list that tests clear just before the action they examine, because earlier set-up raises events
// as well.
class CashOutStatesTest : public CashOutWorld {
protected:
    // The base set-up comes first and the manager's Init after it, before any test changes a
    // balance.
    void SetUp() override {
        CashOutWorld::SetUp();
        CashOut().Init();
        // The social SDK, as start-up brings it up: it answers on the next frame.
        SocialMgr::Instance().Init();
        // One tween update stands in for the next frame, on which the SDK's answer arrives;
        // without it the check below would find the SDK not ready.
        engine::Tweens::Update();
        ASSERT_TRUE(sdk::SocialSdk::Instance().IsInitialized());
    }
    static std::vector<S> CashStates() {
        std::vector<S> out;
        for (const auto& t : CashOut().Data.CashTasks) out.push_back(t.State);
        return out;
    }
};

// ---- Balance rules ----

TEST_F(CashOutStatesTest, CashTasksNotStartedFollowTheCashBalanceAtTheirCardValues) {
    // The rows run one after another on the same player, so the event count of a row is its
    // difference from the row before. Going from 30000 to 19999 drops cards 1 and 2 and raises two
    // events.
    struct Step {
        int cash;
        std::vector<S> states;
        size_t events;  // one per task that changed
    };
    const std::vector<Step> steps = {
        {9999, {S::None, S::None, S::None}, 0},
        {10000, {S::CanCashOut, S::None, S::None}, 1},  // exactly the card value
        {29999, {S::CanCashOut, S::CanCashOut, S::None}, 1},
        {30000, {S::CanCashOut, S::CanCashOut, S::CanCashOut}, 1},
        {19999, {S::CanCashOut, S::None, S::None}, 2},  // one below drops back
        {0, {S::None, S::None, S::None}, 1},
    };
    for (const Step& step : steps) {
        refreshes.clear();
        // Adds the difference to the wanted balance, which is negative when a row goes down, so
        // both directions pass through the same call.
        AddCash(step.cash - Player().CommonCash);
        EXPECT_EQ(CashStates(), step.states) << "cash " << step.cash;
        ASSERT_EQ(refreshes.size(), step.events) << "cash " << step.cash;
        for (const Heard& h : refreshes) {
            EXPECT_EQ(h.type, TCashOutTaskType::Cash);
            // Compares addresses and not contents: a listener gets the manager's own task and not
            // a copy of it.
            EXPECT_EQ(h.data, &CashTask(h.index)) << "the event carries the task itself";
        }
    }
}

TEST_F(CashOutStatesTest, TheGoldTaskIsAvailableFromFiveMillionGold) {
    // Approaches the limit from both sides: one gold short is not enough, the exact amount is, and
    // falling one below takes the offer back.
    const std::vector<std::pair<int, S>> steps = {
        {4999999, S::None}, {5000000, S::CanCashOut}, {4999999, S::None}, {7000000, S::CanCashOut}};
    for (auto [gold, state] : steps) {
        AddGold(gold - Player().Gold);
        EXPECT_EQ(GoldTask().State, state) << "gold " << gold;
    }
    EXPECT_EQ(CashStates(), (std::vector<S>{S::None, S::None, S::None})) << "gold moves no cash task";
    ASSERT_FALSE(refreshes.empty());
    EXPECT_EQ(refreshes.back().type, TCashOutTaskType::Gold);
}

TEST_F(CashOutStatesTest, AStartedRequestNoLongerFollowsTheBalance) {
    StartCashRequest(0);
    // First far more than all the cards cost, then nothing at all. Either change would move a task
    // that had not started, but the running one keeps its state and step.
    AddCash(100000);
    AddCash(-Player().CommonCash);
    EXPECT_EQ(CashTask(0).State, S::Task);
    EXPECT_EQ(CashTask(0).TaskIndex, 1);
}

// ---- Transitions ----

TEST_F(CashOutStatesTest, EachStateMovesToItsNextStateAndEveryCallRaisesTheEvent) {
    struct Case {
        S from;
        int taskIndex;
        bool success;
        S to;
        int toTaskIndex;
    };
    // Starting a request, CanCashOut with success, is left out because it takes the balance; it
    // has tests of its own. In these rows the success flag changes nothing: None and the first
    // Task step go the same way with either value.
    const std::vector<Case> cases = {
        {S::None, 0, true, S::CanCashOut, 0},
        {S::None, 0, false, S::CanCashOut, 0},
        {S::CanCashOut, 0, false, S::None, 0},
        {S::Task, 1, true, S::Task, 2},
        {S::Task, 1, false, S::Task, 2},  // no step fails
        {S::Task, 2, true, S::Review, 2},
        {S::Review, 2, false, S::NeedGem, 2},
        {S::TaskFail, 1, true, S::TaskFail, 1},
        {S::NeedGem, 2, true, S::NeedGem, 2},
    };
    for (const Case& c : cases) {
        // The state is written straight into the task while the player has no gold. None still
        // moves to CanCashOut, so NextState itself does not check the balance.
        CashOutTaskData& task = GoldTask();
        task.State = c.from;
        // No state has the value -7, so a PreState that was not written would be noticed. The 5 in
        // AdNum serves the same end for the reset on entering the scratch step.
        task.PreState = -7;
        task.TaskIndex = c.taskIndex;
        task.AdNum = 5;
        refreshes.clear();

        CashOutTaskData* returned = CashOut().NextState(TCashOutTaskType::Gold, 0, c.success);

        const std::string what = "from " + std::to_string(static_cast<int>(c.from)) + " step " +
                                 std::to_string(c.taskIndex) + (c.success ? " success" : " no success");
        EXPECT_EQ(returned, &task) << what;
        EXPECT_EQ(task.State, c.to) << what;
        EXPECT_EQ(task.TaskIndex, c.toTaskIndex) << what;
        EXPECT_EQ(task.PreState, static_cast<int>(c.from)) << what;
        if (c.from == S::Task && c.taskIndex == 1) {
            EXPECT_EQ(task.AdNum, 0) << what << ": the scratch count restarts";
        }
        // One event comes even from TaskFail and NeedGem, which stay as they are, so a listener
        // cannot take an event as proof of a change.
        ASSERT_EQ(refreshes.size(), 1u) << what;
        EXPECT_EQ(refreshes[0].type, TCashOutTaskType::Gold);
        EXPECT_EQ(refreshes[0].state, c.to) << what;
    }
    EXPECT_EQ(Player().Gold, 0) << "none of these takes gold";
}

TEST_F(CashOutStatesTest, AnIndexOutsideTheListIsRefusedWithoutAnEvent) {
    engine::LogCapture logs;
    // Index 3 is the first one past the three cash tasks, and 1 the first past the single gold
    // task. A refused index yields null, so a caller has to expect that.
    EXPECT_EQ(CashOut().NextState(TCashOutTaskType::Cash, 3, true), nullptr);
    EXPECT_EQ(CashOut().NextState(TCashOutTaskType::Gold, -1, true), nullptr);
    EXPECT_EQ(CashOut().NextState(TCashOutTaskType::Gold, 1, true), nullptr);
    EXPECT_TRUE(refreshes.empty());
    EXPECT_EQ(logs.Count("no cash task 3"), 1);
    EXPECT_EQ(CashStates(), (std::vector<S>{S::None, S::None, S::None}));
}

TEST_F(CashOutStatesTest, StartingACashRequestTakesTheCardValueAndStartsTheWaitingDay) {
    std::vector<std::string> tracked;
    // The handler captures the local vector by reference, so it may be called no later than the
    // end of this test.
    EventCenterManager::Register<TrackAttributionEvent>(
        this, [&](const TrackAttributionEvent& e) { tracked.push_back(e.eventToken); });
    CashOut().SaveCashOutInfo(CashOutEnum::Paytm, "98765");
    AddCash(25000);  // cards 0 and 1 available
    // Adding the cash has already raised events for cards 0 and 1; clearing them leaves those of
    // the start alone.
    refreshes.clear();

    CashOut().NextState(TCashOutTaskType::Cash, 1, true);

    const CashOutTaskData& task = CashTask(1);
    EXPECT_EQ(task.State, S::Task);
    EXPECT_EQ(task.TaskIndex, 1);
    EXPECT_EQ(task.AdNum, 0);
    EXPECT_EQ(task.CashOutType, static_cast<int>(CashOutEnum::Paytm));
    // One whole day from the request moment (18:05:09.250), to the whole second.
    EXPECT_EQ(task.EndTime, DateTime::FromParts(2025, 3, 8, 18, 5, 10));
    // 25000 less card 1's 20000 leaves 5000, which is below the 10000 that card 0 needs.
    EXPECT_EQ(Player().CommonCash, 5000);
    // 50.00 left: card 0 is no longer covered and drops back, before the request's own event.
    EXPECT_EQ(CashTask(0).State, S::None);
    // The order shows how the start works: taking the cash runs the balance rules at once, so card
    // 0's drop is announced before the request's own move.
    ASSERT_EQ(refreshes.size(), 2u);
    EXPECT_EQ(refreshes[0].index, 0);
    EXPECT_EQ(refreshes[0].state, S::None);
    EXPECT_EQ(refreshes[1].index, 1);
    EXPECT_EQ(refreshes[1].state, S::Task);

    EXPECT_EQ(tracked, std::vector<std::string>{CashOutTaskManager::CashOutEventToken});
    const auto social = sdk::EventLog::Instance().RecentOf(sdk::SocialSdk::kSdkName, "kjd3fe");
    ASSERT_EQ(social.size(), 1u);
    // The balance counts hundredths, so the card's 20000 is reported as 200.0 dollars.
    EXPECT_FLOAT_EQ(social[0].properties["_valueToSum"].get<float>(), 200.0f);
    EXPECT_EQ(social[0].properties["fb_currency"], "USD");

    // The method of a started request stays when the player chooses another one.
    CashOut().SaveCashOutInfo(CashOutEnum::Gcash, "0917");
    // The method is copied into the task at the start, so a later choice affects just the requests
    // started after it.
    EXPECT_EQ(CashTask(1).CashOutType, static_cast<int>(CashOutEnum::Paytm));
}

TEST_F(CashOutStatesTest, StartingTheGoldExchangeTakesFiveMillionGoldAndReportsNoCashOut) {
    std::vector<std::string> tracked;
    EventCenterManager::Register<TrackAttributionEvent>(
        this, [&](const TrackAttributionEvent& e) { tracked.push_back(e.eventToken); });
    AddGold(5500000);
    CashOut().NextState(TCashOutTaskType::Gold, 0, true);
    EXPECT_EQ(GoldTask().State, S::Task);
    EXPECT_EQ(GoldTask().TaskIndex, 1);
    EXPECT_EQ(GoldTask().CashOutType, -1) << "no cash method chosen yet";
    // 5500000 less the fixed cost of 5000000. The cash stays at 0, as the gold exchange is paid
    // from the gold alone.
    EXPECT_EQ(Player().Gold, 500000);
    EXPECT_EQ(Player().CommonCash, 0);
    // Both reports, the attribution event and the social SDK's, belong to cash requests; the gold
    // exchange must send neither.
    EXPECT_TRUE(tracked.empty());
    EXPECT_TRUE(sdk::EventLog::Instance().RecentOf(sdk::SocialSdk::kSdkName, "kjd3fe").empty());
}

// ---- The timed steps and the scratches ----

TEST_F(CashOutStatesTest, TheWaitingDayEndsOnTheFirstTickAfterItsLastSecond) {
    StartCashRequest(0);
    const DateTime end = CashTask(0).EndTime;
    // The start lies at 250 milliseconds past a second, so rounding the end up adds the missing
    // 750.
    ASSERT_EQ(end, Start().AddDays(1).AddMilliseconds(750));

    CashOut().PlayScratch();  // a scratch in the waiting day counts for nothing
    // The end itself still belongs to the waiting day, since the tick compares strictly; one
    // millisecond later it is over.
    for (DateTime at : {end.AddSeconds(-1), end}) {
        SetClock(at);
        CashOut().Update();
        EXPECT_EQ(CashTask(0).TaskIndex, 1) << at.ToStored();
    }
    refreshes.clear();
    SetClock(end.AddMilliseconds(1));
    CashOut().Update();
    EXPECT_EQ(CashTask(0).State, S::Task);
    EXPECT_EQ(CashTask(0).TaskIndex, 2);
    EXPECT_EQ(CashTask(0).AdNum, 0);
    ASSERT_EQ(refreshes.size(), 1u);
    EXPECT_EQ(refreshes[0].taskIndex, 2);

    // The old end lies in the past from here on, so the tick must look at the step as well as the
    // time, or it would move the task again.
    CashOut().Update();  // ticks in the scratch step change nothing
    EXPECT_EQ(refreshes.size(), 1u);
}

TEST_F(CashOutStatesTest, TheTenthScratchStartsTheSevenDayReviewAndItsEndReachesTheHistory) {
    StartCashRequest(0);
    SetClock(CashTask(0).EndTime.AddSeconds(1));
    CashOut().Update();
    ASSERT_EQ(CashTask(0).TaskIndex, 2);

    refreshes.clear();
    // Nine scratches, one short of the ten needed, to show that the count alone changes neither
    // the state nor raises an event.
    for (int i = 0; i < CashOutTaskManager::TaskNeed - 1; ++i) CashOut().PlayScratch();
    EXPECT_EQ(CashTask(0).State, S::Task);
    EXPECT_EQ(CashTask(0).AdNum, 9);
    EXPECT_TRUE(refreshes.empty()) << "counting is no transition";

    // The clock stood on a whole second, so the extra 400 milliseconds make the rounding visible:
    // the review's end gains 600 to reach the next one.
    const DateTime tenth = engine::LocalClock::Now().AddMilliseconds(400);
    SetClock(tenth);
    CashOut().PlayScratch();
    EXPECT_EQ(CashTask(0).State, S::Review);
    ASSERT_EQ(refreshes.size(), 1u);
    const DateTime end = CashTask(0).EndTime;
    EXPECT_EQ(end, tenth.AddDays(7).AddMilliseconds(600)) << "seven whole days from the tenth scratch";

    for (DateTime at : {end.AddDays(-1), end}) {
        SetClock(at);
        CashOut().Update();
        EXPECT_EQ(CashTask(0).State, S::Review) << at.ToStored();
    }
    // Twenty milliseconds past the end tell the two times apart: CoTime has to be the moment of
    // the tick and not the planned end.
    const DateTime after = end.AddMilliseconds(20);
    SetClock(after);
    CashOut().Update();
    EXPECT_EQ(CashTask(0).State, S::NeedGem);
    EXPECT_EQ(CashTask(0).CoTime, after);
    EXPECT_EQ(CashTask(0).PreState, static_cast<int>(S::Review));

    // The history is the end of the road: neither time nor scratches nor cash move it.
    SetClock(after.AddDays(30));
    CashOut().Update();
    CashOut().PlayScratch();
    // 50000 would cover all the cards, yet a finished task is not offered again.
    AddCash(50000);
    EXPECT_EQ(CashTask(0).State, S::NeedGem);
    EXPECT_EQ(CashTask(0).CoTime, after);
}

TEST_F(CashOutStatesTest, AScratchCountsForEveryTaskInTheScratchStep) {
    StartCashRequest(2);
    AddGold(5000000);
    CashOut().NextState(TCashOutTaskType::Gold, 0, true);
    // The extra second carries the clock past the rounded-up end, which lies less than a second
    // beyond the full day.
    SetClock(engine::LocalClock::Now().AddDays(1).AddSeconds(1));
    CashOut().Update();
    ASSERT_EQ(CashTask(2).TaskIndex, 2);
    ASSERT_EQ(GoldTask().TaskIndex, 2);

    refreshes.clear();
    // Ten calls finish both tasks, since one scratch adds to each task in this step and is not
    // shared out between them.
    for (int i = 0; i < 10; ++i) CashOut().PlayScratch();
    EXPECT_EQ(CashTask(2).State, S::Review);
    EXPECT_EQ(GoldTask().State, S::Review);
    ASSERT_EQ(refreshes.size(), 2u);
    EXPECT_EQ(refreshes[0].type, TCashOutTaskType::Cash) << "cash tasks count first";
    EXPECT_EQ(refreshes[1].type, TCashOutTaskType::Gold);
}

TEST_F(CashOutStatesTest, TheTickEndsTheGoldTaskBeforeTheCashTasks) {
    StartCashRequest(0);
    AddGold(5000000);
    CashOut().NextState(TCashOutTaskType::Gold, 0, true);
    refreshes.clear();
    // Two days put both waiting days in the past, so a single tick ends both and the order of the
    // events is that of the loop inside it. It is the reverse of the order for scratches.
    SetClock(engine::LocalClock::Now().AddDays(2));
    CashOut().Update();
    ASSERT_EQ(refreshes.size(), 2u);
    EXPECT_EQ(refreshes[0].type, TCashOutTaskType::Gold);
    EXPECT_EQ(refreshes[1].type, TCashOutTaskType::Cash);
}

// ---- Payout accounts ----

TEST_F(CashOutStatesTest, ACashAccountBecomesTheChosenMethodAndAGiftCardAccountDoesNot) {
    struct Case {
        CashOutEnum method;
        const char* account;
        int chosenAfter;
        int events;
    };
    // The rows share one manager, so the chosen method carries over. Nagad, 52, stays chosen
    // through the two gift cards, whose accounts are stored without an event, until Paypal takes
    // over with 0.
    const std::vector<Case> cases = {
        {CashOutEnum::Paypal, "a@b.c", 0, 1},
        {CashOutEnum::Nagad, "01700", 52, 1},  // the last cash method
        {CashOutEnum::Amazon, "gift@b.c", 52, 0},
        {CashOutEnum::Walmart, "w-1", 52, 0},
        {CashOutEnum::Paypal, "other@b.c", 0, 1},  // a new account for the same method
    };
    for (const Case& c : cases) {
        // Reset for each row, so that the count tells whether this one save raised the event.
        infoEvents = 0;
        CashOut().SaveCashOutInfo(c.method, c.account);
        const int m = static_cast<int>(c.method);
        EXPECT_EQ(CashOut().Data.CashOutInfos[static_cast<size_t>(m)], c.account) << m;
        EXPECT_EQ(CashOut().Data.CurCashCashOutType, c.chosenAfter) << m;
        EXPECT_EQ(infoEvents, c.events) << m;
    }
    EXPECT_EQ(CashOut().Data.CashOutInfos[53], "gift@b.c");
}

TEST_F(CashOutStatesTest, AnAccountForNoPayoutMethodIsRefused) {
    engine::LogCapture logs;
    // 58 is the first number after the last method, since the accounts are held in a list of 58
    // indexed from 0. The cast lets numbers through that no enum member has, so the manager must
    // check the range itself.
    for (int bad : {58, -1, 1000}) CashOut().SaveCashOutInfo(static_cast<CashOutEnum>(bad), "x");
    EXPECT_EQ(logs.Count("is no payout method"), 3);
    // The size is checked too, because a list that grew to make room for the bad index would
    // otherwise go unnoticed.
    EXPECT_EQ(CashOut().Data.CashOutInfos.size(), 58u);
    for (const auto& info : CashOut().Data.CashOutInfos) EXPECT_TRUE(info.empty());
    EXPECT_EQ(CashOut().Data.CurCashCashOutType, -1);
    EXPECT_EQ(infoEvents, 0);
}

}  // namespace
