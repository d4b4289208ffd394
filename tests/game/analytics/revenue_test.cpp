// Ad revenue through the real adapter into cloud analytics: the threshold event once 0.01 US
// dollars have gathered, nothing while the SDK's dependency check fails; and the store review's
// flow with its errors.
#include "AnalyticsWorld.h"

#include "game/analytics/AppReviewManager.h"
#include "game/analytics/CloudAnalyticsManager.h"
#include "game/core/StorageKeys.h"
#include "sdk/cloud/CloudAnalyticsSdk.h"
#include "sdk/review/StoreReview.h"

#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"

namespace {

using sdk::EventLog;

// Shows ads worth a set amount each and reads the outcome from two places: the recent events of
// the cloud SDK and the running sum that the preferences keep as text. The fake settings of the
// SDKs are static, so a test can set them before Boot() and they outlive the game it boots.
class RevenueTest : public AnalyticsWorld {
protected:
    void TearDown() override {
        // The base ends the game first. The statics set below would otherwise carry over into the
        // next test of the same process.
        AnalyticsWorld::TearDown();
        sdk::CloudAnalyticsSdk::SetDependencyStatus(sdk::DependencyStatus::Available);
        sdk::StoreReview::SetRequestError(sdk::ReviewErrorCode::NoError);
        sdk::StoreReview::SetLaunchError(sdk::ReviewErrorCode::NoError);
    }

    // One ad of the format ("RV" or "IV") shown through the adapter and run to its end.
    void ShowAd(const std::string& format) {
        // Asking ADManager directly shows even the first interstitial, whereas ADUtil::PlayIV
        // skips the first request of a run.
        if (format == "RV")
            ADManager::Instance().ShowRV(nullptr, "GetCash RV,game");
        else
            ADManager::Instance().ShowIV(nullptr, "离开3宝箱,box3", false);
        ASSERT_TRUE(AdOnScreen()) << format;
        RunAdToItsEnd();
        game->Advance(1.5);  // the next one loads
    }
    static std::vector<double> ThresholdValues() {
        std::vector<double> values;
        for (auto& e : EventLog::Instance().RecentOf(sdk::CloudAnalyticsSdk::kSdkName, CloudAnalyticsManager::kTotalAdsRevenue))
            values.push_back(e.properties["value"].get<double>());
        return values;
    }
    static std::string Stored() { return engine::PrefsStore::Instance().GetString(StorageKeys::TaichiTroasCache, "<none>"); }
};

// In the first case 0.004 and then 0.007 stay below 0.01 and are only stored. The third ad brings
// the sum to 0.011, which goes out whole in one event, and the store returns to "0". In the second
// case a single ad of 0.02 passes the threshold by itself.
TEST_F(RevenueTest, RevenueGathersUntilItReachesOneCentThenOneThresholdEventCarriesTheSum) {
    struct Case {
        const char* what;
        double rewarded, interstitial;
        std::vector<std::string> ads;
        // Runs parallel to ads, so it needs one entry per ad.
        std::vector<std::string> storedAfterEach;
        std::vector<double> thresholds;
    };
    const Case cases[] = {
        {"0.004 + 0.003 + 0.004", 0.004, 0.003, {"RV", "IV", "RV"}, {"0.004", "0.007", "0"}, {0.011}},
        {"0.02 at once", 0.02, 0.001, {"RV"}, {"0"}, {0.02}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Boot() makes a new Harness only when there is none, so without this reset the old game
        // would go on with the old folder.
        game.reset();
        install = c.what;  // a fresh install: nothing gathered yet
        // Set before Boot(), which already loads the first ads.
        sdk::MediationSdk::SetNetworkDef({.rewardedRevenue = c.rewarded, .interstitialRevenue = c.interstitial});
        Boot();
        for (size_t i = 0; i < c.ads.size(); ++i) {
            ShowAd(c.ads[i]);
            EXPECT_EQ(Stored(), c.storedAfterEach[i]) << "after ad " << i + 1;
        }
        const auto values = ThresholdValues();
        ASSERT_EQ(values.size(), c.thresholds.size());
        // The sum is built from doubles, so it may differ from 0.011 in the last digits.
        for (size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], c.thresholds[i], 1e-12);
        // These two events go out once per ad, whatever the threshold does: three ads give three
        // of each but one threshold event.
        EXPECT_EQ(EventLog::Instance().RecentOf(sdk::CloudAnalyticsSdk::kSdkName, "Ad_Impression_Revenue").size(),
                  c.ads.size());
        EXPECT_EQ(EventLog::Instance().RecentOf(sdk::CloudAnalyticsSdk::kSdkName, "ad_impression").size(), c.ads.size());
    }
}

TEST_F(RevenueTest, WithTheDependencyCheckFailingNoImpressionIsReportedAndOpenIsStillSent) {
    sdk::CloudAnalyticsSdk::SetDependencyStatus(sdk::DependencyStatus::UnavailableMissing);
    // Must exist before Boot(), since the failed check is logged during start-up.
    engine::LogCapture logs;
    Boot();
    EXPECT_EQ(logs.Count("UnavailableMissing"), 1);
    EXPECT_EQ(analyticstest::Count("open"), 1);
    ShowAd("RV");
    // Without an event name this takes in everything the cloud SDK logged, not just the revenue
    // events.
    EXPECT_TRUE(EventLog::Instance().RecentOf(sdk::CloudAnalyticsSdk::kSdkName).empty());
    EXPECT_EQ(Stored(), "<none>") << "the gathered revenue is not touched";
    EXPECT_EQ(analyticstest::Count("ad_imp"), 1) << "the game's own report still goes";
}

TEST_F(RevenueTest, TheReviewFlowLaunchesAfterItsRequestAndAnErrorOfEitherStepEndsIt) {
    Boot();
    // A failing request means no launch at all, while a failing launch has still been logged as
    // one, hence launches is 1 in the third case.
    struct Case {
        sdk::ReviewErrorCode request, launch;
        int launches;
        const char* logged;  // besides "open review over !", which only a flow without errors logs
    };
    const Case cases[] = {{sdk::ReviewErrorCode::NoError, sdk::ReviewErrorCode::NoError, 1, nullptr},
                          {sdk::ReviewErrorCode::PlayStoreNotFound, sdk::ReviewErrorCode::NoError, 0, "requestFlowOperation:-1"},
                          {sdk::ReviewErrorCode::NoError, sdk::ReviewErrorCode::InternalError, 1, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.request) * 1000 + static_cast<int>(c.launch));
        // The cases share one game; without this the third would also count the launch of the
        // first.
        EventLog::Instance().ClearRecent();
        sdk::StoreReview::SetRequestError(c.request);
        sdk::StoreReview::SetLaunchError(c.launch);
        engine::LogCapture logs;
        AppReviewManager::Instance().OpenReview();
        // The flow moves on with the frames, so its events and log lines can be read only after a
        // few have run.
        game->Frames(3);
        EXPECT_EQ(EventLog::Instance().RecentOf(sdk::StoreReview::kSdkName, "launch_flow").size(), static_cast<size_t>(c.launches));
        const bool clean = c.request == sdk::ReviewErrorCode::NoError && c.launch == sdk::ReviewErrorCode::NoError;
        EXPECT_EQ(logs.Count("open review over !"), clean ? 1 : 0);
        if (c.logged) {
            EXPECT_EQ(logs.Count(c.logged), 1);
        }
    }
}

}  // namespace
