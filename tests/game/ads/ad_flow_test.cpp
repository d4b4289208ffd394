// The ad flow against the simulated network, on a moved clock: who sees interstitials and when,
// what a rewarded request pays for each network answer, the wait behind the mask and the
// interstitial in place of a missing video, the test advert mode, and the reports of an ad.
#include "AdsWorld.h"

#include "game/analytics/ADIDUtil.h"
#include "game/ads/TAdSystem.h"
#include "game/GameSet.h"
#include "game/config/LanguageManager.h"
#include "game/core/StorageKeys.h"
#include "game/ui/TipsManager.h"
#include "sdk/ads/AdvertisingIdClient.h"

#include "engine/platform/PrefsStore.h"

#include <vector>

namespace {

// Each test boots the game with a network answer, asks for ads through AskIV or AskRV, moves time
// on and compares the callback counts with the player's counters and the ad on screen. The
// callbacks made here hold this object's address, so a Calls must outlive the requests it was
// given to. Advance runs the game's frames while ClockShift moves its clock, and both count
// towards the interstitial cool-down. Tests that loop over cases compare differences, because the
// player's counters go on growing.
struct Calls {
    int done = 0;
    int failed = 0;
    std::function<void()> Done() {
        return [this] { ++done; };
    }
    std::function<void()> Failed() {
        return [this] { ++failed; };
    }
};

using AdFlowTest = AdsWorld;

// The done callback is the flow that follows the interstitial: it runs at once for a skipped
// request and at the close for a shown one. The failed callback runs instead when an ad was due
// but none could be shown.
void AskIV(Calls& calls, const char* des = "离开3宝箱") {
    ADUtil::PlayIV(calls.Done(), des, TAdSystem::box3, "UI_ThreeBox", calls.Failed(), false);
}

// Here the done callback is the reward, so it runs only for a video that pays, while failed means
// that no ad could be had in time. A video closed early runs neither.
void AskRV(Calls& calls, const char* des = "获得更多钥匙") {
    ADUtil::PlayRV(calls.Done(), des, TAdSystem::game, "UI_GetKey", calls.Failed(), false);
}

}  // namespace

// ---------------------------------------------------------------------------
// Interstitial gating
// ---------------------------------------------------------------------------

TEST_F(AdFlowTest, OnlyAPlayerWhoPlayedTwiceOrWatchedAVideoSeesInterstitials) {
    Boot();
    struct Case {
        int playGameTimes;
        int watchAdTimes;
        bool sees;
    };
    // One game is not enough, while two games or a single video each open the gate alone.
    for (const Case& c : {Case{0, 0, false}, Case{1, 0, false}, Case{2, 0, true}, Case{0, 1, true}}) {
        // Each case needs its first-request skip unspent, since the expected counts include that
        // skip.
        ADUtil::ResetForTests();
        Player().PlayGameTimes = c.playGameTimes;
        Player().WatchAdTimes = c.watchAdTimes;
        Calls calls;
        AskIV(calls);  // a regular player's first eligible request is skipped too
        // 20 s is past the 15 s cool-down, so the second request depends on the new-player rule
        // alone.
        game->ClockShift(20.0);
        AskIV(calls);
        EXPECT_EQ(AdOnScreen(), c.sees) << c.playGameTimes << " games, " << c.watchAdTimes << " videos";
        // A new player has both requests skipped, which gives 2. A regular one has the first
        // skipped and the second waiting on its ad, which gives 1 until the close.
        EXPECT_EQ(calls.done, c.sees ? 1 : 2) << "skipped requests go on at once";
        if (c.sees) {
            RunAdToItsEnd();
            EXPECT_EQ(calls.done, 2) << "the shown one goes on when it closes";
            game->Advance(1.5);  // the next interstitial loads
        }
        EXPECT_EQ(calls.failed, 0);
    }
}

TEST_F(AdFlowTest, AfterAVideoTheFirstInterstitialIsSkippedAndTheNextOnesKeepFifteenSecondsApart) {
    Boot();
    MakeRegularPlayer();
    Calls video;
    // The watched video is what arms the skip tested next; its own counts are kept apart from
    // those of the interstitials.
    AskRV(video);
    RunAdToItsEnd();
    ASSERT_EQ(video.done, 1);
    game->Advance(1.5);

    Calls calls;
    AskIV(calls);
    EXPECT_FALSE(AdOnScreen()) << "the first eligible request after a video is skipped";
    EXPECT_EQ(calls.done, 1);

    // Taken after the video, which has already added one to this total.
    const int allAds = Player().AllAdTimes;
    game->ClockShift(20.0);
    AskIV(calls);
    ASSERT_TRUE(AdOnScreen());
    EXPECT_EQ(calls.done, 1) << "the flow waits for the interstitial to close";
    RunAdToItsEnd();
    EXPECT_EQ(calls.done, 2);
    EXPECT_EQ(Player().AllAdTimes, allAds + 1);
    EXPECT_EQ(Player().ShowIvTimes, 1);
    EXPECT_EQ(Player().WatchAdTimes, 1) << "an interstitial is not a watched video";

    game->Advance(1.5);     // reloaded; 1.5 s since the close
    game->ClockShift(8.5);  // 10 s since the close
    AskIV(calls);
    EXPECT_FALSE(AdOnScreen()) << "10 s after the last interstitial";
    // The skipped request at 10 s must not restart the count: 13.5 s and 14.5 s are still measured
    // from the close of the last interstitial.
    game->ClockShift(3.5);  // 13.5 s: counts as 14
    AskIV(calls);
    EXPECT_FALSE(AdOnScreen()) << "13.5 s after the last interstitial";
    // Two from before, and one for each of the two requests that came too early.
    EXPECT_EQ(calls.done, 4);
    game->ClockShift(1.0);  // 14.5 s: a started second counts whole, so 15
    AskIV(calls);
    EXPECT_TRUE(AdOnScreen()) << "14.5 s after the last interstitial";
    RunAdToItsEnd();
    EXPECT_EQ(calls.done, 5);

    // A new video request starts the count again.
    AskRV(video);
    RunAdToItsEnd();
    game->Advance(1.5);
    // Past the cool-down again, so only the skip armed by the new video can hold this request
    // back.
    game->ClockShift(20.0);
    AskIV(calls);
    EXPECT_FALSE(AdOnScreen());
    EXPECT_EQ(calls.failed, 0);
}

TEST_F(AdFlowTest, ADueInterstitialWithoutFillRunsOnlyTheFailCallback) {
    Boot({}, "nofill");
    MakeRegularPlayer();
    Calls calls;
    // Spends the first-request skip and so accounts for the one done call; the request after the
    // shift is due and meets the missing ad.
    AskIV(calls);
    game->ClockShift(20.0);
    AskIV(calls);
    EXPECT_FALSE(AdOnScreen());
    EXPECT_EQ(calls.done, 1) << "only the skipped request went on";
    EXPECT_EQ(calls.failed, 1);
    EXPECT_EQ(Player().AllAdTimes, 0);
}

// ---------------------------------------------------------------------------
// Rewarded videos and the network's answers
// ---------------------------------------------------------------------------

TEST_F(AdFlowTest, AVideoPaysOnlyWhenWatchedToItsEnd) {
    Boot();
    struct Case {
        const char* answer;
        bool pressCloseEarly;
        bool paid;
    };
    // The third case has the network answer "watched" while the player presses Close after 1 s:
    // the answer alone does not pay, the video must also run to its end.
    for (const Case& c : {Case{"watched", false, true}, Case{"closed", false, false}, Case{"watched", true, false}}) {
        ASSERT_TRUE(game->AdAnswer(c.answer));
        ASSERT_TRUE(ADManager::Instance().RvIsReady()) << c.answer;
        // A copy, not a reference, because the counters are compared after the ad has changed
        // them. ShowRvTimes, for one, grows in all three cases, paid or not.
        const GameData before = Player();
        const int closes = Sent("ad_close");
        Calls calls;
        AskRV(calls);
        ASSERT_TRUE(AdOnScreen()) << c.answer;
        EXPECT_TRUE(ADManager::RvShowing);
        if (c.pressCloseEarly) {
            game->Advance(1.0);
            // The path is taken from the view on screen, so the press reaches the ad that is
            // running now.
            ASSERT_TRUE(game->Press(Network().ShowingView()->Path() + "/Close")) << game->Error();
        }
        EXPECT_EQ(calls.done, 0) << "nothing is paid while the ad runs";
        RunAdToItsEnd();
        const std::string what = std::string(c.answer) + (c.pressCloseEarly ? ", closed by the player" : "");
        EXPECT_EQ(calls.done, c.paid ? 1 : 0) << what;
        EXPECT_EQ(Player().WatchAdTimes - before.WatchAdTimes, c.paid ? 1 : 0) << what;
        EXPECT_EQ(Player().AllAdTimes - before.AllAdTimes, c.paid ? 1 : 0) << what;
        EXPECT_EQ(Player().ShowRvTimes - before.ShowRvTimes, 1) << what << ": every impression is paid";
        EXPECT_EQ(Sent("ad_close") - closes, 1) << what;
        EXPECT_FALSE(ADManager::RvShowing) << what;
        EXPECT_EQ(calls.failed, 0) << what;
        game->Advance(1.5);  // the next video loads
    }
}

TEST_F(AdFlowTest, AWatchedVideoReportsItsLifeInOrderWithItsPlacement) {
    Boot();
    // Boot has already sent events. This count marks where the video's own begin, and the lines
    // below cut off the earlier ones and then drop names without the "ad_" prefix, keeping the
    // order.
    const size_t first = analyticstest::Sent().size();
    Calls calls;
    AskRV(calls, "看广告打开宝箱");
    RunAdToItsEnd();
    auto sent = analyticstest::Sent();
    sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(first));
    std::erase_if(sent, [](const sdk::LoggedEvent& e) { return e.name.rfind("ad_", 0) != 0; });
    std::vector<std::string> events;
    for (const auto& e : sent) events.push_back(e.name);
    EXPECT_EQ(events, (std::vector<std::string>{"ad_inventory", "ad_impression", "ad_imp", "ad_close"}));
    for (const auto& e : sent) {
        const auto& props = e.properties;
        if (e.name == "ad_inventory") {
            EXPECT_EQ(props["ad_type"], "RewardedVideo");
        } else {
            EXPECT_EQ(props["id"], 1) << e.name << ": the rewarded type code";
            // The type joins the request's description and its placement with a comma, so a change
            // to either argument of PlayRV changes the report.
            EXPECT_EQ(props["type"], "看广告打开宝箱,game") << e.name;
        }
        // Revenue is checked only on the events that carry it; one without it passes.
        if (props.contains("Revenue")) {
            EXPECT_GT(props["Revenue"].get<double>(), 0.0);
        }
    }
}

TEST_F(AdFlowTest, NoFillWaitsThreeSecondsBehindTheMaskThenTellsThePlayer) {
    Boot({}, "nofill");
    MakeRegularPlayer();
    Calls calls;
    // Reads a fresh dump on each call. A dump without the LoadingLayer key means that no mask is
    // up, and has to be tested before the key is read.
    auto maskShown = [this] {
        const auto panels = game->Dump()["panels"];
        if (!panels.contains("LoadingLayer")) return false;
        const auto& loading = panels["LoadingLayer"];
        return std::find(loading.begin(), loading.end(), "UI_ADMask") != loading.end();
    };
    AskRV(calls);
    EXPECT_TRUE(ADUtil::IsWaitingForRv());
    // 2.9 s and then 0.2 s more put one look just before the 3 s limit and one just after it, at
    // 3.1 s.
    game->Advance(2.9);
    EXPECT_TRUE(ADUtil::IsWaitingForRv()) << "the wait lasts 3 s";
    EXPECT_TRUE(maskShown()) << "the player waits behind the mask";
    game->Advance(0.2);
    EXPECT_FALSE(ADUtil::IsWaitingForRv());
    EXPECT_FALSE(maskShown());
    EXPECT_FALSE(AdOnScreen());
    EXPECT_EQ(calls.done, 0);
    EXPECT_EQ(calls.failed, 1);
    EXPECT_EQ(TipsManager::Instance().CurrentTip(), LanguageManager::Instance().GetString(LanguageEnum::Module_ADMask_Tips));
    EXPECT_EQ(Player().WatchAdTimes, 0);

    // The network fills again: the adapter's next try (4 s after its second failure) finds a video.
    ASSERT_TRUE(game->AdAnswer("watched"));
    // Loads answer after 1 s and the waits are 2 s and 4 s, so the third load starts near 8 s and
    // fills near 9 s. By then the game has run 1.5 + 2.9 + 0.2 + 5.5 = 10.1 s.
    game->Advance(5.5);
    EXPECT_TRUE(ADManager::Instance().RvIsReady());
}

TEST_F(AdFlowTest, AMissingVideoIsWaitedForThenReplacedByAnInterstitial) {
    struct Case {
        float rewardedLoad;
        float interstitialLoad;
        const char* shown;  // "video", "interstitial" or "none"
    };
    // The request comes 1.5 s after the boot. A 3 s load fills halfway through the 3 s wait and
    // the video plays; a 60 s load cannot, so the interstitial loaded at 1 s takes its place, or
    // nothing does when that one is slow as well.
    for (const Case& c : {Case{3.0f, 1.0f, "video"}, Case{60.0f, 1.0f, "interstitial"}, Case{60.0f, 60.0f, "none"}}) {
        SCOPED_TRACE(c.shown);
        sdk::SimulatedAdNetworkDef def;
        def.rewardedLoadSeconds = c.rewardedLoad;
        def.interstitialLoadSeconds = c.interstitialLoad;
        Boot(def);  // 1.5 s in: no video yet
        MakeRegularPlayer();
        ASSERT_FALSE(ADManager::Instance().RvIsReady());
        // The cases boot on the same folder, so the counters are compared with their state at this
        // point and not with zero.
        const GameData before = Player();
        const engine::DateTime lastIV = ADUtil::LastPlayIVTime();
        Calls calls;
        AskRV(calls);
        EXPECT_TRUE(ADUtil::IsWaitingForRv());
        EXPECT_FALSE(AdOnScreen());
        game->Advance(3.1);
        EXPECT_FALSE(ADUtil::IsWaitingForRv());
        EXPECT_EQ(AdOnScreen(), std::string(c.shown) != "none");
        if (AdOnScreen()) RunAdToItsEnd();

        // The interstitial that stands in for the video pays the same reward, and counts as a
        // watched video too.
        EXPECT_EQ(calls.done, std::string(c.shown) == "none" ? 0 : 1) << "the reward";
        EXPECT_EQ(calls.failed, std::string(c.shown) == "none" ? 1 : 0);
        EXPECT_EQ(Player().WatchAdTimes - before.WatchAdTimes, std::string(c.shown) == "none" ? 0 : 1);
        // The stand-in interstitial counts in neither the ad total nor the interstitial cool-down.
        EXPECT_EQ(Player().AllAdTimes - before.AllAdTimes, std::string(c.shown) == "video" ? 1 : 0);
        EXPECT_EQ(Player().ShowIvTimes - before.ShowIvTimes, std::string(c.shown) == "interstitial" ? 1 : 0);
        EXPECT_EQ(ADUtil::LastPlayIVTime(), lastIV);
        // Ends this case's game before the next Boot makes another. The test framework calls
        // TearDown once more at the end, when the pointer is already null and resetting it does
        // nothing.
        TearDown();
    }
}

TEST_F(AdFlowTest, ComingBackFromALongAdAsksForNoReturnInterstitial) {
    sdk::SimulatedAdNetworkDef def;
    // The default length might stay under the limit, and then the test would pass without the flag
    // doing anything.
    def.rewardedSeconds = 12.0f;  // longer than the 9 s that call for the return interstitial
    Boot(def);
    MakeRegularPlayer();
    Calls calls;
    AskRV(calls);
    game->Frames(2);
    EXPECT_TRUE(ADManager::IsRvBack);
    RunAdToItsEnd();
    EXPECT_EQ(calls.done, 1);
    // Counts the requests made under the description of the return interstitial, whether or not an
    // ad came of them.
    auto asked = [] {
        auto& requests = ADUtil::Requests();
        return std::count_if(requests.begin(), requests.end(),
                             [](const AdRequest& r) { return r.des == "从后台返回插屏"; });
    };
    EXPECT_EQ(asked(), 0);
    EXPECT_FALSE(ADManager::IsRvBack) << "the return from the ad was seen";
    game->FocusLost();
    // Ten seconds away is over the 9 s limit, and no video explains the absence this time. A flag
    // left set by the ad would swallow this request.
    game->ClockShift(10.0);
    game->FocusGained();
    EXPECT_EQ(asked(), 1) << "the next return is judged normally";
}

// ---------------------------------------------------------------------------
// Test advert mode
// ---------------------------------------------------------------------------

TEST_F(AdFlowTest, TestAdvertModePaysVideosAtOnceAndNeverShowsInterstitials) {
    Boot();
    MakeRegularPlayer();
    struct Case {
        bool testMode;
        bool adTestMode;
        bool skips;
    };
    // Both flags have to be on for ads to be skipped; either one alone leaves the normal flow,
    // with an ad on screen.
    for (const Case& c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        SCOPED_TRACE(testing::Message() << "test mode " << c.testMode << ", advert test mode " << c.adTestMode);
        ADUtil::ResetForTests();
        GameSet::SetIsTestMode(c.testMode);
        GameSet::SetIsADTestMode(c.adTestMode);
        GameSet::SetIsOpenAdTips(true);
        const GameData before = Player();
        Calls video;
        AskRV(video);
        EXPECT_EQ(AdOnScreen(), !c.skips);
        EXPECT_EQ(video.done, c.skips ? 1 : 0);
        // Returns at once when no ad is up, so the skipped and the shown cases share the checks
        // that follow.
        RunAdToItsEnd();
        EXPECT_EQ(video.done, 1);
        EXPECT_EQ(Player().WatchAdTimes - before.WatchAdTimes, 1);
        EXPECT_EQ(Player().AllAdTimes - before.AllAdTimes, 1);
        game->Advance(1.5);

        Calls calls;
        AskIV(calls);
        game->ClockShift(20.0);
        AskIV(calls);
        EXPECT_EQ(AdOnScreen(), !c.skips);
        if (c.skips) {
            EXPECT_EQ(TipsManager::Instance().CurrentTip(), "播放插屏");
            // One call for the skipped first request and one for the second, which goes on at once
            // because no ad is shown.
            EXPECT_EQ(calls.done, 2);
        }
        RunAdToItsEnd();
        game->Advance(1.5);
    }
}

TEST_F(AdFlowTest, AdvertTipsNameWhyAnInterstitialWasSkipped) {
    Boot();
    GameSet::SetIsTestMode(true);
    GameSet::SetIsADTestMode(true);
    GameSet::SetIsOpenAdTips(true);
    Calls calls;
    // The four requests pass one gate further each time: too few games, the first-request skip,
    // the play itself, then the cool-down. A request refused for too few games does not use up the
    // skip, so the second one still meets it.
    AskIV(calls);
    EXPECT_EQ(TipsManager::Instance().CurrentTip(), "没玩够两次");
    MakeRegularPlayer();
    AskIV(calls);
    EXPECT_EQ(TipsManager::Instance().CurrentTip(), "插屏间隔小于两次");
    AskIV(calls);
    EXPECT_EQ(TipsManager::Instance().CurrentTip(), "播放插屏");
    // No time passes after the request that counted as played, so this one falls inside the 15 s.
    // The test mode shows no ad but still starts the cool-down.
    AskIV(calls);
    EXPECT_EQ(TipsManager::Instance().CurrentTip(), "没到插屏CD 15秒cd");
    // With no ad to wait for, each of the four requests goes on at once, whatever its tip says.
    EXPECT_EQ(calls.done, 4);
    EXPECT_FALSE(AdOnScreen());
}

// ---------------------------------------------------------------------------
// Advertising id
// ---------------------------------------------------------------------------

TEST_F(AdFlowTest, TheAdvertisingIdIsAskedForOnceAndAMissingOneStaysMissing) {
    Boot();
    struct Case {
        const char* platformAnswer;
        const char* read;
        const char* stored;
    };
    for (const Case& c : {Case{"38400000-8cf0-11bd-b23e-10b96e40000d", "38400000-8cf0-11bd-b23e-10b96e40000d",
                               "38400000-8cf0-11bd-b23e-10b96e40000d"},
                          Case{"", "", "000"}}) {
        // Removes the id kept by the boot or by the previous case, so that the first read has to
        // ask the platform.
        engine::PrefsStore::Instance().Delete(StorageKeys::adidutil_adid);
        const std::string answer = c.platformAnswer;
        // The provider is kept beyond this statement, so it holds its own copy of the answer.
        sdk::AdvertisingIdClient::SetProviderForTests([answer] { return answer; });
        const int asks = sdk::AdvertisingIdClient::AskCount();
        EXPECT_EQ(ADIDUtil::ADID(), c.read);
        EXPECT_EQ(ADIDUtil::ADID(), c.read);
        // Two reads and one question: the second read has to be answered from what the first one
        // stored.
        EXPECT_EQ(sdk::AdvertisingIdClient::AskCount() - asks, 1) << c.stored;
        EXPECT_EQ(engine::PrefsStore::Instance().GetString(StorageKeys::adidutil_adid), c.stored);
    }
    // The provider is static and would otherwise go on answering in later tests.
    sdk::AdvertisingIdClient::SetProviderForTests(nullptr);
}
