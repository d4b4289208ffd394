// Virur Oruz: 500 points start a 30 s mode that greets with a token bundle, hides the lamp row,
// sweeps the pusher faster and rains its budget of coins, cash first; its clock and rain hold
// while a slot push-all reward runs, a panel is up or a scratch card shows. At its end the end
// panel offers the collected sum again times a multiplier drawn on its strip; a mode that
// collected nothing ends without it, and a mode cut short by a quit comes back after a restart.
#include "SlotWorld.h"

#include "game/ads/ADUtil.h"
#include "game/core/events/TableItemNoticeEvent.h"
#include "game/slot/UI_CrazyTimeEnd.h"
#include "game/menu/UI_Menu.h"
#include "game/table/Coin.h"
#include "support/AnalyticsEvents.h"

#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"

namespace {

// The coins the mode drops, in order: they register at the drop markers' height.
class RainedCoins {
public:
    RainedCoins() {
        EventCenterManager::Register<TableItemNoticeEvent>(this, [this](const TableItemNoticeEvent& e) {
            auto* coin = e.IsEmpty ? nullptr : dynamic_cast<Coin*>(e.Item);
            if (coin && coin->transform().position().y > 1.0f) kinds.push_back(coin->coinType);
        });
    }
    ~RainedCoins() { EventCenterManager::UnRegister<TableItemNoticeEvent>(this); }
    std::vector<CoinType> kinds;
};

const char* PusherState() { return PusherController::Instance()->animator->CurrentStateName().c_str(); }

}  // namespace

class CrazyRun : public SlotRun {
public:
    using SlotRun::RunUntil;  // for the cases' steps

protected:
    // 500 points, then frames until the greeting has flown its tokens and closed.
    void StartMode() {
        ASSERT_TRUE(game->CrazyTimePoints(500)) << game->Error();
        ASSERT_TRUE(Crazy()->isCrazyTime);
        ASSERT_GE(RunUntil([] { return !Open("UI_CrazyAddToken"); }, 3.0), 0.0);
    }
    void ShowEndPanel() { ASSERT_NE(UIManager::Instance().ShowUIView("UI_CrazyTimeEnd", {}, {}, false), nullptr); }
    static UI_CrazyTimeEnd& EndPanel() { return *dynamic_cast<UI_CrazyTimeEnd*>(UIManager::Instance().FindView("UI_CrazyTimeEnd")); }
    static void SeedMultiplier(int rate) {
        Seed(SeedWhere([rate] { return UI_CrazyTimeEnd::RateFor(engine::Random::Range(0, UI_CrazyTimeEnd::kRateRange)) == rate; }));
    }
};

TEST_F(CrazyRun, FiveHundredPointsRunTheModeItsRainAndItsEnd) {
    Boot();
    ASSERT_FALSE(HasFatalFailure());
    const int tokens = Data().CardNum;
    RainedCoins rain;
    StartMode();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Data().CrazyTimeCount, 1);
    EXPECT_EQ(analyticstest::Count("crazytime_start"), 1);

    int frames = 0, runningFrames = 0;
    bool lampsHidden = true, pusherCrazy = true;
    int last = Data().CrazyTimeTime;
    while (Crazy()->isCrazyTime && frames < 40 * 60) {
        game->Frames(1);
        if (++frames == static_cast<int>((UI_Menu::kTokenFlySeconds + 0.1) * 60))
            EXPECT_EQ(Data().CardNum, tokens + 50) << "the greeting's bundle, once it has flown";
        runningFrames += Data().CrazyTimeTime != last;
        last = Data().CrazyTimeTime;
        if (!Crazy()->isCrazyTime) break;
        for (auto* lamp : TuibiJI::Instance()->sSlotItems) lampsHidden &= !lamp->gameObject()->activeSelf();
        pusherCrazy &= std::string(PusherState()) == "crazy_time";
    }
    EXPECT_FALSE(Crazy()->isCrazyTime);
    // Thirty seconds of 16 ms frames (a 1/60 s frame counts its whole milliseconds).
    EXPECT_EQ(runningFrames, 30000 / 16);
    EXPECT_TRUE(lampsHidden);
    EXPECT_TRUE(pusherCrazy);

    // The first mode's budget: 90 cash coins, then 30 gold ones.
    ASSERT_EQ(rain.kinds.size(), 120u);
    for (size_t i = 0; i < rain.kinds.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(CoinTypeIsCash(rain.kinds[i]), i < 90);
        if (i >= 90) EXPECT_EQ(rain.kinds[i], CoinType::Coin1);
    }

    // The end: lamps back, the normal sweep, the mode's state cleared, the end panel for what it collected.
    game->Frames(2);
    EXPECT_FALSE(Data().IsCrazyTimeState);
    for (auto* lamp : TuibiJI::Instance()->sSlotItems) EXPECT_TRUE(lamp->gameObject()->activeSelf());
    EXPECT_STREQ(PusherState(), "normal");
    EXPECT_EQ(analyticstest::Count("crazytime_end"), 1);
    EXPECT_GT(Data().CrazyTimeGetCash + Data().CrazyTimeGetGold, 0);
    // The table holds no gold before the mode: the gold it collected is its own rain, dropped last
    // at the back and swept over the whole table by the mode's deep strokes before the clock ran out.
    EXPECT_GE(Data().CrazyTimeGetGold, 15) << "most of the 30 rained gold coins reached the collector within the mode";
    EXPECT_TRUE(Open("UI_CrazyTimeEnd"));
}

TEST_F(CrazyRun, ItsBudgetShrinksAfterTheFirstTwoModes) {
    struct Case {
        int startedBefore, cash, gold;
    } cases[] = {{0, 90, 30}, {1, 70, 30}, {2, 40, 60}, {6, 40, 60}};
    Boot();
    ASSERT_FALSE(HasFatalFailure());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startedBefore);
        Data().CrazyTimeCount = c.startedBefore;
        ASSERT_TRUE(game->CrazyTimePoints(500));
        game->Frames(1);
        EXPECT_EQ(Crazy()->greenCoinNumber(), c.cash);
        EXPECT_EQ(Crazy()->coinNumber(), c.gold);
        Data().CrazyTimeTime = 0;  // over at its next running frame
        ASSERT_GE(RunUntil([] { return !Crazy()->isCrazyTime; }, 3.0), 0.0);
        Close("UI_CrazyTimeEnd");
        game->Frames(2);
    }
}

// The clock and the rain stand still while a push-all reward of the slot runs, while a panel is
// up and while a scratch card shows, and go on afterwards.
TEST_F(CrazyRun, ItsClockHoldsForPushAllRewardsPanelsAndScratchCards) {
    struct Case {
        const char* name;
        std::function<void(CrazyRun&)> hold;
        std::function<void(CrazyRun&)> release;
        double seconds;
    } cases[] = {
        {"the 160-coin gold stack",
         [](CrazyRun& t) {
             t.Game()->slotQueue.push_back(3);  // the test button for the gold stack
             t.Game()->NextSlotTime = engine::LocalClock::Now();
             GiveSpins(1);
             ASSERT_GE(t.RunUntil([] { return Crazy()->isPause; }, 3.0), 0.0);
         },
         [](CrazyRun& t) { ASSERT_GE(t.RunUntil([] { return !Crazy()->isPause; }, 4.0), 0.0); }, 2.5},
        {"a panel", [](CrazyRun&) { UIManager::Instance().ShowUIView("UI_RunSlotAgain", {}, {}, false); },
         [](CrazyRun&) { Close("UI_RunSlotAgain"); }, 2.0},
        {"a scratch card", [](CrazyRun&) { UIManager::ScratchCardShowing = true; },
         [](CrazyRun&) { UIManager::ScratchCardShowing = false; }, 2.0},
    };
    Boot();
    ASSERT_FALSE(HasFatalFailure());
    StartMode();
    ASSERT_FALSE(HasFatalFailure());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.hold(*this);
        if (HasFatalFailure()) return;
        const int clock = Data().CrazyTimeTime;
        const int cash = Crazy()->greenCoinNumber(), gold = Crazy()->coinNumber();
        game->Advance(c.seconds);
        EXPECT_EQ(Data().CrazyTimeTime, clock) << "the clock ran";
        EXPECT_EQ(Crazy()->greenCoinNumber() + Crazy()->coinNumber(), cash + gold) << "coins rained";
        c.release(*this);
        if (HasFatalFailure()) return;
        game->Advance(0.5);
        EXPECT_LT(Data().CrazyTimeTime, clock - 400) << "the clock goes on";
    }
}

TEST_F(CrazyRun, AModeThatCollectedNothingEndsWithoutItsPanel) {
    BootStill();
    ASSERT_FALSE(HasFatalFailure());
    StartMode();
    ASSERT_FALSE(HasFatalFailure());
    Crazy()->setGreenCoinNumber(0);  // nothing rains onto the bare table
    Crazy()->setCoinNumber(0);
    Data().CrazyTimeTime = 2000;
    ASSERT_GE(RunUntil([] { return !Crazy()->isCrazyTime; }, 4.0), 0.0);
    game->Advance(2.0);
    EXPECT_EQ(Data().CrazyTimeGetCash + Data().CrazyTimeGetGold, 0);
    EXPECT_FALSE(Open("UI_CrazyTimeEnd"));
    EXPECT_TRUE(UIManager::Instance().mDelayUIs.empty());
    EXPECT_FALSE(Data().IsCrazyTimeState);
}

// The end panel: its strip stops on the drawn multiplier (cell 27), which no neighbour shows; the
// first panel is free and has no close button; a claim pays the sum times the multiplier, a close
// the plain sum with an interstitial; a video not watched pays nothing and keeps the totals.
TEST_F(CrazyRun, TheEndPanelPaysTheSumTimesTheMultiplierOnItsStrip) {
    Boot();
    ASSERT_FALSE(HasFatalFailure());
    for (int rate : UI_CrazyTimeEnd::Rates) {
        SCOPED_TRACE(rate);
        SeedMultiplier(rate);
        ShowEndPanel();
        const auto cells = EndPanel().CellTexts();
        ASSERT_EQ(cells.size(), 31u);
        EXPECT_EQ(std::vector<std::string>(cells.begin(), cells.begin() + 5), (std::vector<std::string>{"X3", "X5", "X?", "X8", "X10"}));
        EXPECT_EQ(cells[27], "X" + std::to_string(rate));
        for (int near : {25, 26, 28, 29}) EXPECT_NE(cells[static_cast<size_t>(near)], cells[27]) << "cell " << near;
        Close("UI_CrazyTimeEnd");
    }
    Data().CrazyTimeEndRewardTimes = 0;

    // The first end panel of a player: free, without a close button; x8 on 250 cents pays 2000.
    Data().CrazyTimeGetCash = 250;
    Data().CrazyTimeGetGold = 0;
    const int cash = Data().CommonCash, gold = Data().Gold;
    SeedMultiplier(8);
    ShowEndPanel();
    EXPECT_FALSE(game->Press(std::string(kPopups) + "UI_CrazyTimeEnd/Main/Close")) << "no close button";
    EXPECT_FALSE(engine::Scene::Find(std::string(kPopups) + "UI_CrazyTimeEnd/Main/Btn/ADIcon")->activeSelf());
    ASSERT_TRUE(Press("UI_CrazyTimeEnd/Main/Btn")) << game->Error();
    game->Advance(6.0);
    EXPECT_FALSE(Open("UI_CrazyTimeEnd"));
    EXPECT_EQ(Data().CommonCash - cash, 2000);
    EXPECT_EQ(Data().CrazyTimeGetCash, 0) << "cleared as it hid";

    // The second asks for a video; one closed early pays nothing and leaves it up with its totals.
    Data().CrazyTimeGetCash = 100;
    Data().CrazyTimeGetGold = 40;
    ShowEndPanel();
    EXPECT_TRUE(engine::Scene::Find(std::string(kPopups) + "UI_CrazyTimeEnd/Main/Btn/ADIcon")->activeSelf());
    ASSERT_TRUE(game->AdAnswer("closed"));
    ASSERT_TRUE(Press("UI_CrazyTimeEnd/Main/Btn"));
    game->Advance(8.0);
    EXPECT_TRUE(Open("UI_CrazyTimeEnd"));
    EXPECT_EQ(Data().CommonCash - cash, 2000);
    EXPECT_EQ(Data().CrazyTimeGetCash, 100);

    // Closing it pays the plain sum and asks for an interstitial.
    ASSERT_TRUE(Press("UI_CrazyTimeEnd/Main/Close")) << game->Error();
    game->Advance(2.0);
    EXPECT_FALSE(Open("UI_CrazyTimeEnd"));
    EXPECT_EQ(Data().CommonCash - cash, 2100);
    EXPECT_EQ(Data().Gold - gold, 40);
    ASSERT_FALSE(ADUtil::Requests().empty());
    EXPECT_EQ(ADUtil::Requests().back().kind, "IV");
    EXPECT_EQ(ADUtil::Requests().back().des, "UI_CrazyTimeEnd IV");
}

// The mode's state lives in the player record: a quit in the middle of it brings it back at the
// next start with the time it had left, the totals it had collected and a fresh budget.
TEST_F(CrazyRun, AModeCutShortByAQuitComesBackWithItsTimeLeft) {
    Boot();
    ASSERT_FALSE(HasFatalFailure());
    StartMode();
    ASSERT_FALSE(HasFatalFailure());
    game->Advance(12.0);  // the cash budget (90 coins, 9 a second) has rained
    ASSERT_TRUE(Crazy()->isCrazyTime);
    EXPECT_EQ(Crazy()->greenCoinNumber(), 0);
    const int left = Data().CrazyTimeTime;
    const int collected = Data().CrazyTimeGetCash;

    ASSERT_TRUE(Restart());
    EXPECT_TRUE(Data().IsCrazyTimeState);
    ASSERT_TRUE(Crazy()->isCrazyTime) << "resumed when the main screen showed";
    EXPECT_LE(Data().CrazyTimeTime, left);
    EXPECT_GT(Data().CrazyTimeTime, left - 2000) << "the time left, less the first frames of this run";
    EXPECT_GE(Data().CrazyTimeGetCash, collected);
    EXPECT_GT(Crazy()->greenCoinNumber(), 60) << "a fresh budget";
    EXPECT_EQ(Data().CrazyTimeCount, 1) << "the same mode";
    EXPECT_STREQ(PusherState(), "crazy_time");
    ASSERT_GE(RunUntil([] { return !Crazy()->isCrazyTime; }, 25.0), 0.0);
    game->Advance(1.0);
    EXPECT_TRUE(Open("UI_CrazyTimeEnd"));
}
