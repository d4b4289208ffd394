// The small stand-in SDKs: answers that come on a later frame, what each refuses before it is
// ready, and what each writes to the event log.
#include "sdk/SdkWorld.h"

#include "engine/platform/Device.h"
#include "support/ChildProcess.h"
#include "engine/scene/GameObject.h"

using sdk::AdInfo;
using sdk::EventLog;
using sdk::MediationSdk;

namespace {

class StandInSdksTest : public SdkWorld {};

TEST_F(StandInSdksTest, MediationStartsOnlyWithAKeyOnTheNextFrameWithTheDevicesCountryAndNeverLogsTheKey) {
    engine::Device::SetLocaleOverride("pt-BR");
    auto& max = MediationSdk::Instance();
    // Without a key the callback must never run. The two frames that follow give a late answer
    // time to show up.
    max.InitializeSdk([](const sdk::MediationConfiguration&) { ADD_FAILURE() << "started without a key"; });
    Frames(2);
    EXPECT_FALSE(max.IsInitialized());

    std::string country;
    max.SetHasUserConsent(true);
    max.SetSdkKey("secret-sdk-key");
    max.InitializeSdk([&](const sdk::MediationConfiguration& c) { country = c.countryCode; });
    EXPECT_TRUE(country.empty()) << "the answer must not come inside the call";
    // Ignored also means unlogged: the list of names below holds "initialize" and no line for this
    // load.
    max.LoadRewardedAd("rv-1");  // before the SDK is ready: ignored
    Frames(1);
    EXPECT_TRUE(max.IsInitialized());
    // The country is the region part of the "pt-BR" locale set above.
    EXPECT_EQ(country, "BR");
    EXPECT_EQ(NamesOf(MediationSdk::kSdkName), std::vector<std::string>{"initialize"});
    EXPECT_EQ(configtest::ReadFile(data_ / EventLog::kFileName).find("secret-sdk-key"), std::string::npos);
    // The fixture's TearDown makes no Device call of its own, so the override is taken back here.
    // The checks above are EXPECTs, which let a failing test still get this far.
    engine::Device::SetLocaleOverride("");
}

TEST_F(StandInSdksTest, MediationReportsAWatchedRewardedAdsEventsInTheNetworksOrderAndANoFillAsALoadFailure) {
    // Loading takes 0.5 s and the ad 1 s, so the waits below, 0.6 s (36 frames) and 3 s (180
    // frames), leave a margin after each.
    sdk::MediationSdk::SetNetworkDef({.networkName = "Facebook", .rewardedLoadSeconds = 0.5f, .rewardedSeconds = 1.0f});
    auto* screen = engine::GameObject::Create("AdScreen");
    screen->AddRectTransform().sizeDelta = {1080, 1920};
    auto& max = MediationSdk::Instance();
    max.SetSdkKey("key");
    max.SetAdScreen([screen] { return screen; });
    max.InitializeSdk(nullptr);
    Frames(1);

    std::vector<std::string> heard;
    // Builds a callback that records its label, the ad unit and, when there is one, the network
    // name. "loaded rv-1" without a network therefore means that the info came with an empty name.
    auto hear = [&](const char* what) {
        return [&heard, what](const std::string& unit, const AdInfo& info) {
            heard.push_back(std::string(what) + " " + unit + (info.networkName.empty() ? "" : " " + info.networkName));
        };
    };
    auto& rv = max.Rewarded();
    rv.onLoaded = hear("loaded");
    rv.onDisplayed = hear("displayed");
    rv.onRevenuePaid = hear("paid");
    rv.onRewardReceived = hear("reward");
    rv.onHidden = hear("hidden");
    rv.onLoadFailed = [&](const std::string& unit, const sdk::MediationError& e) {
        heard.push_back("failed " + unit + " " + std::to_string(e.code));
    };
    rv.onDisplayFailed = [&](const std::string& unit, const sdk::MediationError&, const AdInfo&) {
        heard.push_back("display failed " + unit);
    };

    // Showing without a loaded ad reports a display failure, yet still writes a "show" line. That
    // is why two shows are expected below and the real one is shows[1].
    max.ShowRewardedAd("rv-1", "p");  // nothing loaded
    max.LoadRewardedAd("rv-1");
    Seconds(0.6);
    ASSERT_TRUE(max.IsRewardedAdReady("rv-1"));
    max.ShowRewardedAd("rv-1", "GetCash RV,game");
    Seconds(3.0);
    // The answer is set on the network and not on one request, so it is put back to Watched once
    // the failed load has been heard.
    sdk::SimulatedAdNetwork::SetAnswer(sdk::SimulatedAdAnswer::NoFill);
    max.LoadRewardedAd("rv-1");
    Seconds(0.6);
    sdk::SimulatedAdNetwork::SetAnswer(sdk::SimulatedAdAnswer::Watched);

    EXPECT_EQ(heard, (std::vector<std::string>{"display failed rv-1", "loaded rv-1", "displayed rv-1 Facebook",
                                               "paid rv-1 Facebook", "reward rv-1 Facebook", "hidden rv-1 Facebook",
                                               "failed rv-1 204"}));
    auto shows = EventLog::Instance().RecentOf(MediationSdk::kSdkName, "show");
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(shows[1].properties["placement"], "GetCash RV,game");
}

TEST_F(StandInSdksTest, CloudAnalyticsAnswersItsCheckOnTheNextFrameAndCollectsNothingUntilSwitchedOn) {
    auto& cloud = sdk::CloudAnalyticsSdk::Instance();
    sdk::CloudAnalyticsSdk::SetDependencyStatus(sdk::DependencyStatus::UnavailableMissing);
    std::optional<sdk::DependencyStatus> status;
    cloud.CheckAndFixDependenciesAsync([&](sdk::DependencyStatus s) { status = s; });
    // The answer must not come inside the call; it is there only after the next frame.
    EXPECT_FALSE(status);
    Frames(1);
    EXPECT_EQ(status, sdk::DependencyStatus::UnavailableMissing);

    // Sent while collection is off, this event is dropped and not held back: after switching on,
    // only the 0.02 one is in the log.
    cloud.LogEvent("Ad_Impression_Revenue", {{"value", 0.01}});
    cloud.SetAnalyticsCollectionEnabled(true);
    cloud.LogEvent("Ad_Impression_Revenue", {{"value", 0.02}});
    auto logged = EventLog::Instance().RecentOf(sdk::CloudAnalyticsSdk::kSdkName, "Ad_Impression_Revenue");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].properties["value"], 0.02);
}

TEST_F(StandInSdksTest, SocialDropsEventsUntilItsInitialisationSucceeds) {
    for (bool succeeds : {false, true}) {
        SCOPED_TRACE(succeeds ? "init succeeds" : "init fails");
        // Each pass needs a new instance and an empty list, or the second would see what the first
        // left behind.
        sdk::SocialSdk::Reset();
        EventLog::Instance().ClearRecent();
        sdk::SocialSdk::SetInitSucceeds(succeeds);
        auto& social = sdk::SocialSdk::Instance();
        bool done = false;
        social.Init([&] { done = true; });
        Frames(1);
        // The callback comes after a failure as well, so done says only that the attempt is over;
        // IsInitialized tells how it went.
        EXPECT_TRUE(done);
        EXPECT_EQ(social.IsInitialized(), succeeds);
        social.ActivateApp();
        social.LogAppEvent("AdImpression", 0.5f, {{"fb_currency", "USD"}});
        auto logged = EventLog::Instance().RecentOf(sdk::SocialSdk::kSdkName, "AdImpression");
        ASSERT_EQ(logged.size(), succeeds ? 1u : 0u);
        if (succeeds) {
            // 0.5 has an exact float value, so the float passed in equals the double compared
            // here.
            EXPECT_EQ(logged[0].properties["_valueToSum"], 0.5);
            EXPECT_EQ(logged[0].properties["fb_currency"], "USD");
            EXPECT_EQ(EventLog::Instance().RecentOf(sdk::SocialSdk::kSdkName, sdk::SocialSdk::kActivateApp).size(), 1u);
        }
    }
}

TEST_F(StandInSdksTest, StoreReviewAnswersEachStepOnALaterFrameWithTheErrorItWasSetTo) {
    auto& review = sdk::StoreReview::Instance();
    std::vector<int> codes;
    sdk::StoreReview::SetRequestError(sdk::ReviewErrorCode::PlayStoreNotFound);
    review.RequestReviewFlow([&](sdk::ReviewErrorCode e, sdk::ReviewInfo info) {
        codes.push_back(static_cast<int>(e));
        // Launched from inside the request's answer, so its own answer needs one more frame; hence
        // the two frames below.
        review.LaunchReviewFlow(info, [&](sdk::ReviewErrorCode le) { codes.push_back(static_cast<int>(le)); });
    });
    EXPECT_TRUE(codes.empty());
    Frames(2);
    // A failed request has no information to launch with.
    EXPECT_EQ(codes, (std::vector<int>{-1, static_cast<int>(sdk::ReviewErrorCode::InvalidRequest)}));
}

TEST_F(StandInSdksTest, AttributionKeepsOneDeviceIdPerInstallAndHasNoneBeforeItsStart) {
    std::vector<std::string> ids;
    // Looks up the instance at each call, because the Reset below ends the one used before it.
    auto ask = [&] { sdk::AttributionSdk::Instance().GetAdid([&](const std::string& id) { ids.push_back(id); }); };
    ask();
    // Started before any frame has run, and still the first question is answered with an empty id.
    sdk::AttributionSdk::Instance().Start("token", sdk::AttributionEnvironment::Production);
    Frames(1);
    ask();
    Frames(1);
    // Ends the instance but leaves the data folder in place, so an equal id in the next run must
    // have been stored outside the instance.
    sdk::AttributionSdk::Reset();  // the next run
    sdk::AttributionSdk::Instance().Start("token", sdk::AttributionEnvironment::Production);
    // Asked straight after Start with no frame between, and the id is already known.
    ask();
    Frames(1);
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[0], "") << "asked before the start";
    EXPECT_EQ(ids[1].size(), 32u);
    EXPECT_EQ(ids[2], ids[1]);
}

}  // namespace
