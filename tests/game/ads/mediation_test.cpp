// The mediation adapter driving the stand-in mediation SDK in a booted game: the growing wait of
// failed loads, the second rewarded unit past the social network's daily limit, the country it
// hands over, a video closed early, and the order in which a paid impression reaches the revenue
// services.
#include "AdsWorld.h"

#include "game/ads/ADMediation.h"
#include "game/ads/TAdSystem.h"
#include "game/config/LanguageManager.h"
#include "game/core/EventCenterManager.h"
#include "game/core/StorageKeys.h"
#include "game/core/events/TrackAttributionEvent.h"
#include "sdk/attribution/AttributionSdk.h"
#include "sdk/ads/MediationSdk.h"
#include "sdk/core/EventLog.h"

#include "engine/platform/PrefsStore.h"
#include "support/RunOptions.h"

#include <vector>

namespace {

using sdk::EventLog;
using sdk::LoggedEvent;

// Drives the adapter through whole ad requests in a booted game and judges it by the log the SDKs
// write: which units were loaded or shown, when, and in what order the reports came. Loads,
// ShownUnits and SecondsBetween read that log, so a test that needs only its own events clears it
// first. Time comes from the simulated clock, which makes waits of minutes exact and quick.
class MediationTest : public AdsWorld {
protected:
    // Valid only after a boot, while the manager's ad is an ADMediation.
    static ADMediation& Adapter() { return *dynamic_cast<ADMediation*>(ADManager::Instance().Ad()); }

    // The loads the adapter asked the SDK for, of one format.
    static std::vector<LoggedEvent> Loads(const char* format) {
        std::vector<LoggedEvent> loads;
        for (auto& e : EventLog::Instance().RecentOf(sdk::MediationSdk::kSdkName, "load"))
            if (e.properties["format"] == format) loads.push_back(e);
        return loads;
    }
    static std::vector<std::string> ShownUnits() {
        std::vector<std::string> units;
        for (auto& e : EventLog::Instance().RecentOf(sdk::MediationSdk::kSdkName, "show"))
            if (e.properties["format"] == "rewarded") units.push_back(e.properties["ad_unit"]);
        return units;
    }
    // Both stamps carry milliseconds; the result is positive when b is the later event.
    static double SecondsBetween(const LoggedEvent& a, const LoggedEvent& b) {
        constexpr const char* kPattern = "yyyy-MM-dd HH:mm:ss.fff";
        return engine::DateTime::Parse(b.time, kPattern)->SecondsSince(*engine::DateTime::Parse(a.time, kPattern));
    }
    // A rewarded request watched to its end; true when its reward came.
    bool WatchVideo() {
        bool rewarded = false;
        // The callback writes to a local by reference, which holds because the ad is run to its
        // end before this method returns.
        ADUtil::PlayRV([&] { rewarded = true; }, "看广告加次数", TAdSystem::match3, "UI_ThreeBox", nullptr, false);
        game->Advance(3.5);  // a wait behind the mask, when the unit had to load first
        RunAdToItsEnd();
        game->Advance(1.5);  // the next video loads
        return rewarded;
    }
};

TEST_F(MediationTest, FailedLoadsWaitTwoFourUpToSixtyFourSecondsAndAFillStartsTheWaitsOver) {
    // Loads answer on the next frame: the time between two loads is the adapter's wait.
    Boot({.rewardedLoadSeconds = 0.0f, .interstitialLoadSeconds = 0.0f}, "nofill");
    // The waits add up to 2 + 4 + 8 + 16 + 32 + 64 + 64 = 190 s, so the eighth load falls within
    // these 200 s and the ninth, at 254 s, does not.
    game->Advance(200.0);
    auto loads = Loads("rewarded");
    ASSERT_GE(loads.size(), 8u);
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_NEAR(SecondsBetween(loads[i], loads[i + 1]), expected[i], 0.05);
    }
    // Every load so far has failed, so the count of failures equals the count of loads.
    EXPECT_EQ(Adapter().mRetryAttemptR, static_cast<int>(loads.size()));
    EXPECT_EQ(Loads("interstitial").size(), loads.size()) << "the interstitial waits the same way";

    // A load that fills resets the count: after the next video the first failure waits 2 s again.
    ASSERT_TRUE(game->AdAnswer("watched"));
    // One second more than the longest wait, so the pending retry falls inside it whenever the
    // last failure was.
    game->Advance(65.0);
    ASSERT_TRUE(ADManager::Instance().RvIsReady());
    EXPECT_EQ(Adapter().mRetryAttemptR, 0);
    // The video already loaded still plays; the new answer meets the load that follows its close.
    ASSERT_TRUE(game->AdAnswer("nofill"));
    MakeRegularPlayer();
    ADUtil::PlayRV(nullptr, "看广告加次数", TAdSystem::match3, "UI_ThreeBox", nullptr, false);
    RunAdToItsEnd();
    // Includes the load made at the close, so index before - 1 is the load that fails and index
    // before is its retry.
    const size_t before = Loads("rewarded").size();
    // Long enough for the 2 s wait, too short for the 4 s one after it, so exactly one more load
    // is expected.
    game->Advance(2.5);
    loads = Loads("rewarded");
    ASSERT_EQ(loads.size(), before + 1) << "one load at the close, one 2 s after its failure";
    EXPECT_NEAR(SecondsBetween(loads[before - 1], loads[before]), 2.0, 0.05);
}

TEST_F(MediationTest, PastTheUsLimitOfThreeTheSocialNetworksVideosComeFromTheSecondUnitUntilTheNextDay) {
    // The packaged configuration limits US players to 3 a day ("fb_rv_limit": "US_3,...").
    Boot({.networkName = "Facebook"}, "watched", "en-US");
    ASSERT_EQ(LanguageManager::Instance().CountryCode(), "US");
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(WatchVideo()) << "video " << i + 1;
    // The first unit serves while the day's count is 0, 1 and 2; at 3 the limit is reached and the
    // fourth video comes from the second unit.
    EXPECT_EQ(ShownUnits(), (std::vector<std::string>{"local-rv-1", "local-rv-1", "local-rv-1", "local-rv-2"}));
    // The video from the second unit counts as well, since it came from the same network.
    EXPECT_EQ(Adapter().TodayFbTimes(), 4);

    game->ClockShift(86400.0);
    EXPECT_TRUE(WatchVideo()) << "the first unit is loaded again on the new day";
    EXPECT_EQ(ShownUnits().back(), "local-rv-1");
    // The count starts over with the new day and already holds the video just watched.
    EXPECT_EQ(Adapter().TodayFbTimes(), 1);
    EXPECT_EQ(engine::PrefsStore::Instance().GetString(StorageKeys::last_get_time), "20260303");
}

TEST_F(MediationTest, OtherNetworksNeverCountTowardsTheLimit) {
    Boot({.networkName = "SimulatedNetwork"});
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(WatchVideo());
    // Four videos are one more than the US limit, so counting this network would have moved the
    // last one to the second unit.
    EXPECT_EQ(ShownUnits(), (std::vector<std::string>(4, "local-rv-1")));
    EXPECT_EQ(Adapter().TodayFbTimes(), 0);
}

TEST_F(MediationTest, TheSdksCountryBecomesThePlayersOnlyWhenNoneIsStored) {
    Boot({}, "watched", "pt-BR");
    EXPECT_EQ(engine::PrefsStore::Instance().GetString(StorageKeys::country_code), "BR");
    // The game has to be gone before its folder is opened by a second store, or its own save could
    // overwrite the country written below.
    game.reset();
    sdk::EventLog::Instance().ClearRecent();

    // A country already chosen (the test panel, an earlier run) stays.
    {
        engine::PrefsStore store;
        ASSERT_TRUE(store.Open(dir / "data"));
        store.SetString(StorageKeys::country_code, "IN");
        // Written to disk inside this block, as the next game reads the folder at its boot.
        ASSERT_TRUE(store.Save());
    }
    HarnessOptions o = support::RunOptions(dir / "data", 1);
    // The device now says US, so a stored country that was overwritten would show up as US instead
    // of IN.
    o.localeOverride = "en-US";
    game = std::make_unique<Harness>(o);
    ASSERT_TRUE(game->Boot()) << game->Error();
    game->Advance(1.5);
    EXPECT_TRUE(sdk::MediationSdk::Instance().IsInitialized());
    EXPECT_EQ(engine::PrefsStore::Instance().GetString(StorageKeys::country_code), "IN");
    EXPECT_EQ(LanguageManager::Instance().CountryCode(), "IN");
}

TEST_F(MediationTest, AVideoClosedEarlyGivesNoRewardAndTheNextOneIsLoaded) {
    Boot({}, "closed");
    // Counted after the boot's own loads, so the one expected further down is the load made by the
    // close.
    const size_t loadsBefore = Loads("rewarded").size();
    bool rewarded = false;
    ADUtil::PlayRV([&] { rewarded = true; }, "获得更多钥匙", TAdSystem::game, "UI_GetKey", nullptr, false);
    ASSERT_TRUE(AdOnScreen());
    RunAdToItsEnd();
    EXPECT_FALSE(rewarded);
    EXPECT_EQ(Player().WatchAdTimes, 0);
    EXPECT_EQ(Sent("ad_close"), 1);
    EXPECT_FALSE(ADManager::RvShowing);
    // Checked before any more frames run: the load is asked for at the close itself, and the video
    // is ready only after the time given below.
    EXPECT_EQ(Loads("rewarded").size(), loadsBefore + 1);
    game->Advance(1.5);
    EXPECT_TRUE(ADManager::Instance().RvIsReady());
}

TEST_F(MediationTest, APaidImpressionReachesTheRevenueServicesInOrderThenTheGamesOwnReport) {
    Boot({.rewardedRevenue = 0.0125});
    game->Advance(1.0);  // the attribution id arrives
    // Drops what the boot logged, so that the list below holds this impression's reports alone.
    EventLog::Instance().ClearRecent();
    ADUtil::PlayRV(nullptr, "GetCash RV", TAdSystem::game, "UI_Menu", nullptr, false);
    RunAdToItsEnd();

    std::vector<std::string> revenue;
    std::vector<LoggedEvent> lines;
    // The log is shared by all SDKs and keeps their events in order, which is what lets the
    // sequence between services be checked.
    for (auto& e : EventLog::Instance().Recent()) {
        const bool paid = e.name == "ad_revenue" || e.name == "Ad_Impression_Revenue" || e.name == "AdImpression" ||
                          e.name == "ad_imp";
        if (!paid) continue;
        revenue.push_back(e.sdk + "/" + e.name);
        lines.push_back(e);
    }
    EXPECT_EQ(revenue, (std::vector<std::string>{"attribution/ad_revenue", "revenue_bridge/ad_revenue",
                                                 "cloud/Ad_Impression_Revenue", "social/AdImpression",
                                                 "second_ads/ad_revenue", "analytics/ad_imp"}));
    // Stops the test here when a report is absent, since the lines below index up to 5.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].properties["revenue"], 0.0125);
    EXPECT_EQ(lines[0].properties["currency"], "USD");
    EXPECT_EQ(lines[0].properties["placement"], "GetCash RV,game");
    EXPECT_EQ(lines[1].properties["user_id"], ADManager::AttributionId);
    // Without this, the comparison above would also hold if the id had never arrived.
    EXPECT_FALSE(ADManager::AttributionId.empty());
    EXPECT_EQ(lines[2].properties["ad_platform"], sdk::MediationSdk::kPlatformName);
    EXPECT_EQ(lines[2].properties["ad_format"], "REWARDED");
    EXPECT_EQ(lines[4].properties["country_code"], "US");
    EXPECT_EQ(lines[4].properties["device_ad_mediation_platform"], sdk::MediationSdk::kPlatformId);
    EXPECT_EQ(lines[5].properties["TopOnPlacementId"], "local-rv-1");
    EXPECT_EQ(lines[5].properties["total_rv"], 1) << "the impression is counted before it is reported";
}

TEST_F(MediationTest, ACashRequestsEventTokenReachesTheAttributionSdkOnceTheAdapterHasStartedIt) {
    Boot();
    // True means that a handler took the request. The token is in the log right after it, with no
    // frame run in between.
    EXPECT_TRUE(EventCenterManager::Request(TrackAttributionEvent{"kjd3fe"}));
    auto events = EventLog::Instance().RecentOf(sdk::AttributionSdk::kSdkName, "event");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].properties["token"], "kjd3fe");
}

}  // namespace
