// The game booted through the test driver: start-up order, the new player, the frame rules of the
// start-up object (back key, day refresh, giveaways period) and its focus handling.
#include "app/Harness.h"
#include "engine/core/LocalClock.h"
#include "engine/scene/Scene.h"
#include "game/ads/ADManager.h"
#include "game/ads/ADUtil.h"
#include "game/analytics/StatisticsManager.h"
#include "support/AnalyticsEvents.h"
#include "support/RunOptions.h"
#include "game/cashout/CashOutTaskManager.h"
#include "game/config/LanguageManager.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/MainController.h"
#include "game/rewards/FlyRewardManager.h"
#include "game/ui/TipsManager.h"
#include "game/ui/UIManager.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Boots the whole game through Harness on a temporary data folder and checks what start-up and the
// frames after it do to the player record, the scene and the tips. Each fixture test calls Boot
// first, because the managers it then reads are singletons that the running game has set up. Time
// moves in two ways: Advance plays the game while the clock runs on, whereas ClockShift only moves
// the clock, so a frame or a focus change has to follow before the game reacts. The language test
// at the end calls a static function and needs no game.
class StartupTest : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<Harness> game;

    // A failed ASSERT in a helper returns from the helper alone, so the calling test's later
    // checks still run. Tests that depend on the time of day pass their own clock.
    void Boot(engine::DateTime clock = engine::DateTime::FromParts(2026, 1, 5, 9, 0, 0)) {
        HarnessOptions o = support::RunOptions(dir / "data", 42);
        o.clockStart = clock;
        game = std::make_unique<Harness>(o);
        ASSERT_TRUE(game->Boot()) << game->Error();
        game->Frames(2);
    }
    // Looks the record up on every call, so after a Restart it gives the record of the new run and
    // not one held from before.
    GameData& Player() {
        GameData* data = GameDataManager::Instance().UserData();
        EXPECT_NE(data, nullptr);
        return *data;
    }
    // Ends the game before the fixture's members, the temporary folder among them, are destroyed.
    void TearDown() override { game.reset(); }
};

}  // namespace

TEST_F(StartupTest, AFreshDataFolderBootsWithANewPlayerRecord) {
    Boot();
    nlohmann::json player = game->Dump()["player"];
    ASSERT_TRUE(player.is_object());
    EXPECT_EQ(player["CardNum"], 50);
    EXPECT_EQ(player["NextGetCardCd"], 3);
    EXPECT_EQ(player["FragmentNums"].size(), 11u);
    EXPECT_EQ(player["CashOutInfos"].size(), 58u);
    EXPECT_EQ(player["SlotState"].size(), 6u);
    // Checked as a range, 5 to 15 with both ends allowed, and not as one fixed number.
    int cashNum = player["GetCashNum"];
    EXPECT_GE(cashNum, 5);
    EXPECT_LE(cashNum, 15);
    // Dates are stored month first: 5 January 2026 reads 01/05/2026.
    EXPECT_EQ(player["RegisterTime"], "01/05/2026 09:00:00");

    // Start-up brought every service up and, once the loading screen ended, went on into the game scene.
    game->Advance(15.5);  // the loading screen takes 15 s at most
    EXPECT_NE(engine::Scene::Find("MainController/PopupLayerParent"), nullptr);
    EXPECT_NE(engine::Scene::Find("OfflineTimeManager"), nullptr);
    EXPECT_EQ(engine::Scene::ActiveSceneName(), "Game");
    EXPECT_TRUE(StatisticsManager::Instance().HasInit());
    EXPECT_TRUE(ADManager::Instance().IsInitialised());
    // The flying icons were given the panel manager's reward layer, the gift balloon its normal layer.
    EXPECT_EQ(FlyRewardManager::Instance().Root(), &engine::Scene::Find("MainController/RewardLayerParent")->transform());
    // Addresses are compared, so it must be the very same transform and not merely an equal one.
    EXPECT_EQ(FlyRewardManager::Instance().BollonRoot(),
              &engine::Scene::Find("MainController/NormalLayerParent")->transform());
    EXPECT_EQ(analyticstest::Count("open"), 1);
}

TEST_F(StartupTest, TheCashOutTickEndsAWaitingDayWithinASecond) {
    Boot();
    auto& cashOut = CashOutTaskManager::Instance();
    ASSERT_TRUE(game->Reward("Gold", 5000000));
    ASSERT_NE(cashOut.NextState(TCashOutTaskType::Gold, 0, true), nullptr);
    // A day is 86400 s, which by itself only brings the clock to about the end of the wait. The
    // second played next carries it past the end and gives the one-second tick time to run, taking
    // TaskIndex from 1 to 2.
    game->ClockShift(86400.0);
    game->Advance(1.0);
    EXPECT_EQ(cashOut.Data.GoldTasks.at(0).TaskIndex, 2);
}

TEST_F(StartupTest, TheRecordSurvivesARestartAndFocusLossSaves) {
    Boot();
    ASSERT_TRUE(game->Reward("Gold", 120));
    game->FocusLost();
    // Losing focus is what writes the cash-out record; the restart below then reads from the same
    // data folder.
    EXPECT_TRUE(game->Dump()["prefs"].contains("CashOutTask"));
    ASSERT_TRUE(game->Restart());
    game->Frames(1);
    EXPECT_EQ(Player().Gold, 120);
    EXPECT_EQ(Player().RegisterTime, engine::DateTime::FromParts(2026, 1, 5, 9, 0, 0));
}

TEST_F(StartupTest, BackKeyShowsTheExitTipThenQuitsOnASecondPressWithinThreeSeconds) {
    Boot();
    const std::string exitTip = LanguageManager::Instance().GetString(LanguageEnum::exit_tips);
    ASSERT_TRUE(game->BackKey());
    game->Frames(2);
    EXPECT_EQ(TipsManager::Instance().CurrentTip(), exitTip);
    EXPECT_FLOAT_EQ(TipsManager::Instance().CurrentDuration(), 1.0f);
    // 3.1 s is just over the three-second window. The tip has gone by then too, so seeing it again
    // below proves that the second press showed a new one.
    game->Advance(3.1);  // the window closed: the next press shows the tip again
    EXPECT_TRUE(TipsManager::Instance().CurrentTip().empty());
    ASSERT_TRUE(game->BackKey());
    game->Frames(2);
    EXPECT_TRUE(game->IsRunning());
    EXPECT_EQ(TipsManager::Instance().CurrentTip(), exitTip);
    // Only 1 s after the last press, so the window is still open and this press ends the game.
    game->Advance(1.0);
    ASSERT_TRUE(game->BackKey());
    game->Frames(2);
    EXPECT_FALSE(game->IsRunning());
}

TEST_F(StartupTest, ReturningAfterMoreThanNineSecondsAsksForTheReturnInterstitial) {
    Boot();
    struct Case {
        double away;
        bool rvBack;
        bool asks;
    };
    // The time away is rounded up and must then exceed 9: 9.0 stays 9 and does not ask, 9.2
    // becomes 10 and does. The last row, 3.0e9 s, is about 95 years and more than a signed 32-bit
    // integer holds. Shifts add up from row to row, so this huge one comes last.
    for (const Case& c : std::vector<Case>{{9.0, false, false},
                                           {9.2, false, true},  // a started second counts whole
                                           {10.0, false, true},
                                           {300.0, true, false},  // back from an ad or the keyboard
                                           {10.0, false, true},   // ...and judged normally again
                                           {-3600.0, false, false},  // the clock set back meanwhile
                                           {3.0e9, false, true}})    // ...or a century ahead
    {
        // Starts each row with no recorded requests, so one from an earlier row cannot count for
        // this one.
        ADUtil::ResetForTests();
        ADManager::IsRvBack = c.rvBack;
        game->FocusLost();
        game->ClockShift(c.away);
        game->FocusGained();
        // The empty check must come first, as back() on an empty list is undefined. The des text
        // tells this interstitial from other ad requests.
        bool asked = !ADUtil::Requests().empty() && ADUtil::Requests().back().des == "从后台返回插屏";
        EXPECT_EQ(asked, c.asks) << "away " << c.away << " rvBack " << c.rvBack;
        // Coming back clears the flag whatever the outcome, so one ad excuses one return only.
        EXPECT_FALSE(ADManager::IsRvBack);
    }
}

TEST_F(StartupTest, ADateChangeRunsTheDayRefreshOnce) {
    Boot(engine::DateTime::FromParts(2026, 1, 5, 23, 59, 58));
    Player().LoginDay = 1;
    Player().TodayGetTokenCount = 7;
    // From 23:59:58, three seconds lead to just after midnight on the 6th.
    game->Advance(3.0);  // past midnight
    EXPECT_EQ(Player().LastRefreshDataTime.Day(), 6);
    int loginDay = Player().LoginDay;
    game->Advance(5.0);
    EXPECT_EQ(Player().LoginDay, loginDay);  // once per date change
    // The refresh looks for a different date, not a later one: going from the 6th back to the 5th
    // sets it off as well.
    game->ClockShift(-86400.0);              // the clock set back a day is a new day too
    game->Frames(1);
    EXPECT_EQ(Player().LastRefreshDataTime.Day(), 5);
}

TEST_F(StartupTest, TheGiveawaysPeriodMovesOnOnePeriodAFrameWhileTheGameRuns) {
    Boot();
    engine::DateTime end = Player().GiveawaysRefreshTime;
    Player().FragmentNums[0] = 4;
    // 691200 s is eight days. The extra minute makes sure that the third period has run out as
    // well.
    game->ClockShift(3 * 691200.0 + 60);  // three periods and a minute
    game->Frames(1);
    EXPECT_EQ(Player().GiveawaysRefreshTime, end.AddSeconds(691200.0));
    EXPECT_EQ(Player().FragmentNums[0], 0);
    // Two of these three frames move the end by one period each, making three in all with the
    // frame above. The last one changes nothing, because the end is then ahead of the clock.
    game->Frames(3);
    EXPECT_EQ(Player().GiveawaysRefreshTime, end.AddSeconds(3 * 691200.0));
    EXPECT_GT(Player().GiveawaysRefreshTime, engine::LocalClock::Now());
}

TEST(LanguageChoiceTest, TheLocaleMapsToTheGamesLanguage) {
    struct Case {
        const char* system;
        const char* locale;
        LanguageTypeEnum expected;
    };
    // A locale that starts with fil or hi wins over the system language, as Japanese with fil
    // shows; "-hi" does not start with it and falls to English. Otherwise the system language
    // decides, and ChineseSimplified gives English.
    for (const Case& c : std::vector<Case>{{"Portuguese", "pt-BR", LanguageTypeEnum::Portuguese},
                                           {"English", "fil", LanguageTypeEnum::Pilipinas},
                                           {"Japanese", "fil", LanguageTypeEnum::Pilipinas},
                                           {"English", "hi-IN", LanguageTypeEnum::Hindi},
                                           {"Hindi", "hi", LanguageTypeEnum::Hindi},
                                           {"ChineseSimplified", "zh-CN", LanguageTypeEnum::English},
                                           {"ChineseTraditional", "zh-TW", LanguageTypeEnum::ChineseTraditional},
                                           {"Russian", "ru-RU", LanguageTypeEnum::Russian},
                                           {"Unknown", "-hi", LanguageTypeEnum::English},
                                           {"German", "de-DE", LanguageTypeEnum::German}})
        EXPECT_EQ(MainController::ChooseLanguage(c.system, c.locale), c.expected) << c.system << " " << c.locale;
}
