// The reports of the event reporter in a booted game: each one's event, properties and counter,
// the player's totals on every event, the scratch ids, the once-per-install edition event and the
// reporting switch.
#include "AnalyticsWorld.h"

#include "game/core/StorageKeys.h"

#include "engine/platform/PrefsStore.h"

#include <functional>

namespace {

using analyticstest::Sent;

// Each test starts in a game that has already booted, calls the reporter directly and reads what
// reached the SDK through Sent(). Start-up has sent events of its own by then, so tests compare
// with an earlier count, filter by name or look at the last event.
class StatisticsTest : public AnalyticsWorld {
protected:
    void SetUp() override { Boot(); }

    // The totals the record holds now, as every event must carry them.
    static nlohmann::json Totals() {
        // Read afresh at each call: some totals, such as PlayGameTimes, are advanced by the
        // reports themselves, so the expected values have to be taken after the report.
        const GameData& p = Player();
        // Flags travel as 1 or 0, and a player without a group as an empty string.
        return {{"total_gold", p.Gold},          {"total_crash", p.CommonCash},    {"total_amazon", p.CommonAmazon},
                {"total_gameplaytimes", p.PlayGameTimes}, {"total_rv", p.ShowRvTimes}, {"total_iv", p.ShowIvTimes},
                {"group_id", p.GroupId.value_or("")},     {"real_user", p.RealPlayGame ? 1 : 0},
                {"cash_user", p.IsCashUser ? 1 : 0},      {"acc_cash", p.TotalGetCash}};
    }
};

// The cases run in order on one player record, so a later one builds on the counters of those
// before it: the three-box exit expects id 2 because the entry has just raised TotalThreeTimes
// from 1 to 2.
TEST_F(StatisticsTest, EachReportSendsItsEventWithItsPropertiesTheTotalsAndAdvancesItsCounter) {
    GameData& p = Player();
    // Non-zero starting values show whether a report sends its counter before or after advancing
    // it. OpenBigRewardCount goes from 3 to 4 and the event carries 4, while GiveawaysPlayCount
    // goes from 9 to 10 and the event carries 9.
    p.WallTimes = 4;
    p.ShakeTimes = 2;
    p.MoreCoinTimes = 7;
    p.PlayGameTimes = 2;
    p.TotalThreeTimes = 1;
    p.OpenBigRewardCount = 3;
    p.CrazyTimeCount = 6;
    p.GiveawaysPlayCount = 9;
    p.Gold = 1234;
    p.CommonCash = 560;
    struct Case {
        const char* what;
        std::function<void()> report;
        const char* event;
        nlohmann::json properties;  // besides the totals
        // A pointer to the member to check on the player; null when the case has no counter to
        // check.
        int GameData::*counter = nullptr;
        int counted = 0;  // the counter after the report
    };
    auto& s = Stats();
    const Case cases[] = {
        {"wall", [&] { s.UseWallEvent(); }, "tool_wall", {{"id", 4}}},
        {"shake", [&] { s.UseShakeEvent(); }, "tool_shake ", {{"id", 2}}},
        {"more coins", [&] { s.UseCoinEvent(); }, "tool_coin", {{"id", 7}}},
        {"tenth token", [&] { s.SendEndGamePlayEvent(); }, "stage_end", {{"id", 3}}, &GameData::PlayGameTimes, 3},
        {"save money", [&] { s.SendGetCashSaveMoneyEvent("看RV领取"); }, "save_money", {{"type", "看RV领取"}}},
        {"guide", [&] { s.SendGuideEvent(5, "n"); }, "guide", {{"id", 5}}},
        {"three-box in", [&] { s.SendEnterThreeBoxEvent(); }, "enter_threebox", {{"id", 2}}, &GameData::TotalThreeTimes, 2},
        {"three-box out", [&] { s.SendLeaveThreeBoxEvent(3); }, "leave_threebox", {{"id", 2}, {"type", "3"}}},
        {"jackpot in", [&] { s.OpenBigRewardEvent("grand"); }, "jackpot_open", {{"id", 4}, {"type", "grand"}},
         &GameData::OpenBigRewardCount, 4},
        {"jackpot out", [&] { s.CloseBigRewardEvent(); }, "jackpot_close", {{"id", 4}}},
        {"crazy time in", [&] { s.CrazyTimeBEvent(); }, "crazytime_start", {{"id", 6}}},
        {"crazy time out", [&] { s.CrazyTimeEEvent(); }, "crazytime_end", {{"id", 6}}},
        {"giveaway", [&] { s.SendGiveawaysEvent(); }, "giveaways", {{"id", 9}}, &GameData::GiveawaysPlayCount, 10},
        {"ad asked", [&] { s.SendBeginShowAdEvent("RewardedVideo"); }, "ad_inventory", {{"ad_type", "RewardedVideo"}}},
        {"ad shown", [&] { s.SendShowAdEvent("Interstitial", "net", 0.25, "p,game"); }, "ad_impression",
         {{"type", "p,game"}, {"id", 0}, {"para1", "net"}, {"para2", 0.25}}},
        {"ad paid", [&] { s.SendAdRevenuePaidEvent("RewardedVideo", "net", "p,game", 0.5, "unit"); }, "ad_imp",
         {{"NetworkFirmId", "net"}, {"NetworkPlacementId", "p,game"}, {"Revenue", 0.5}, {"TopOnPlacementId", "unit"},
          {"ad_type", "RewardedVideo"}, {"Currency", "USD"}, {"type", "p,game"}, {"id", 1}, {"para1", "net"},
          {"para2", 0.5}}},
        {"ad closed", [&] { s.SendCloseAdEvent("Banner", "net", 0.0, "p"); }, "ad_close",
         {{"type", "p"}, {"id", 3}, {"para1", "net"}, {"para2", 0.0}}},
        {"edition c", [&] { s.SendPackCEvent(); }, "packc", {{"cash_user", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Counted just before the report, so that exactly one more event is expected whatever
        // start-up and the earlier cases have sent.
        const size_t before = Sent().size();
        c.report();
        const auto sent = Sent();
        // Stops the test here on a mismatch, as the last event would then not be the one under
        // test.
        ASSERT_EQ(sent.size(), before + 1);
        const auto& e = sent.back();
        EXPECT_EQ(e.name, c.event);
        // A missing property reads as null and fails the comparison with its key named. Properties
        // beyond the expected ones go unnoticed here.
        for (auto& [key, value] : c.properties.items()) EXPECT_EQ(e.properties.value(key, nlohmann::json()), value) << key;
        const nlohmann::json totals = Totals();
        for (auto& [key, value] : totals.items()) EXPECT_EQ(e.properties.value(key, nlohmann::json()), value) << key;
        if (c.counter) {
            EXPECT_EQ(p.*c.counter, c.counted);
        }
        // Nothing of one report is left for the next.
        if (!c.properties.contains("type")) {
            // For example, "jackpot in" sends the type "grand"; "jackpot out" comes right after it
            // and must not carry that type along.
            EXPECT_FALSE(e.properties.contains("type"));
        }
    }
    EXPECT_TRUE(p.IsCashUser);
}

// The start event advances GGLPlayCount and sends the new value; the end event sends the same
// value without advancing it. From 0, two cards therefore give the ids 1, 1, 2, 2.
TEST_F(StatisticsTest, TwoScratchCardsReportStartIdsOneAndTwoAndEachEndRepeatsItsStart) {
    for (int card = 0; card < 2; ++card) {
        Stats().SendGGLBEvent();
        Stats().SendGGLEEvent();
    }
    std::vector<std::pair<std::string, int>> ids;
    // Matches the prefix at the very start of the name, which keeps the events of start-up out of
    // the list.
    for (auto& e : Sent())
        if (e.name.rfind("ggl_", 0) == 0) ids.emplace_back(e.name, e.properties["id"].get<int>());
    EXPECT_EQ(ids, (std::vector<std::pair<std::string, int>>{{"ggl_start", 1}, {"ggl_end", 1}, {"ggl_start", 2},
                                                             {"ggl_end", 2}}));
    EXPECT_EQ(Player().GGLPlayCount, 2);
}

TEST_F(StatisticsTest, TheEditionEventBIsSentOncePerInstallAndCEveryTimeLoadingEnds) {
    EXPECT_EQ(analyticstest::Count("packb"), 1);
    EXPECT_EQ(analyticstest::Count("packc"), 1);
    // The boot in SetUp has already sent this event, so a direct call must add nothing.
    Stats().SendPackBEvent();
    EXPECT_EQ(analyticstest::Count("packb"), 1);
    Restart();
    // The count covers the current run only: it was 1 before the restart, and 0 now means that the
    // new run did not send it again.
    EXPECT_EQ(analyticstest::Count("packb"), 0);
    EXPECT_EQ(analyticstest::Count("packc"), 1);
    EXPECT_EQ(analyticstest::Count("open"), 1);
}

TEST_F(StatisticsTest, WithReportingOffNoEventReachesTheSdkButTheCountersStillAdvance) {
    engine::PrefsStore::Instance().SetInt(StorageKeys::open_bi, 0);
    Restart();  // off from the start, as a stored switch is
    // Set after the restart, so that the change is made to the record the new run works with.
    Player().PlayGameTimes = 2;
    Stats().SendEndGamePlayEvent();
    Stats().SendGGLBEvent();
    Stats().OpenBigRewardEvent("mini");
    Stats().SendGiveawaysEvent();
    // The switch silences the reports, not the ads: the video still plays and counts in
    // ShowRvTimes.
    ADUtil::PlayRV(nullptr, "GetCash RV", "game", "UI_Menu", nullptr, false);
    RunAdToItsEnd();

    std::vector<std::string> reached;
    for (auto& e : Sent())
        if (e.name != StatisticsManager::kFirstEvent) reached.push_back(e.name);
    // The message is built from front() only when the list has an element, since front() of an
    // empty vector is undefined.
    EXPECT_TRUE(reached.empty()) << "first: " << (reached.empty() ? "" : reached.front());
    // From the 2 set above; the counters below start at 0 in this install.
    EXPECT_EQ(Player().PlayGameTimes, 3);
    EXPECT_EQ(Player().GGLPlayCount, 1);
    EXPECT_EQ(Player().OpenBigRewardCount, 1);
    EXPECT_EQ(Player().GiveawaysPlayCount, 1);
    EXPECT_EQ(Player().ShowRvTimes, 1);
}

}  // namespace
