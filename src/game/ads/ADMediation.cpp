// ADMediation: the adapter over the ad mediation SDK.
//
//   1. Start and SDK ready
//   2. Rewarded unit choice and the daily count
//   3. Loading, ready checks, showing
//   4. SDK events
//   5. Revenue fan-out
#include "game/ads/ADMediation.h"

#include "game/ads/ADManager.h"
#include "game/analytics/CloudAnalyticsManager.h"
#include "game/analytics/SocialMgr.h"
#include "game/config/ConfigManager.h"
#include "game/config/GameSetSwitches.h"
#include "game/config/LanguageManager.h"
#include "game/core/EventCenterManager.h"
#include "game/core/events/TrackAttributionEvent.h"
#include "game/core/LocalDataUtil.h"
#include "game/core/StorageKeys.h"
#include "game/ui/UILayers.h"
#include "game/ui/UIManager.h"

#include "sdk/attribution/AttributionSdk.h"
#include "sdk/revenue/AdRevenueBridge.h"
#include "sdk/social/SocialSdk.h"

#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cctype>

// The attribution SDK's app token: a build setting (12 lower-case letters and digits).
#ifndef COINPUSHER_ATTRIBUTION_APP_TOKEN
#define COINPUSHER_ATTRIBUTION_APP_TOKEN "qp4tn7vzk2hd"
#endif

using sdk::AdInfo;
using sdk::MediationSdk;

namespace {

MediationSdk& Max() { return MediationSdk::Instance(); }

// The top layer of the panel manager: an ad covers every panel, the wait mask included.
engine::GameObject* AdScreen() {
    // The SDK is given this function rather than an object, so the layer need not exist when the
    // adapter is built. The result is null while the panel manager or the layer is absent.
    if (!UIManager::HasInstance()) return nullptr;
    engine::Transform* root = UIManager::Instance().GetLayerRoot(UILayers::LoadingLayer);
    return root ? root->gameObject() : nullptr;
}

// The lambda takes unsigned char because std::tolower is undefined for negative char values, which
// bytes outside ASCII can have.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// TodayFbTimes compares this text with the stored day, so changing the format would restart a
// running count.
std::string Today() { return engine::LocalClock::Now().Format("yyyyMMdd"); }

}  // namespace

// ---------------------------------------------------------------------------
// 1. Start and SDK ready
// ---------------------------------------------------------------------------

ADMediation::ADMediation() { Init(); }

// Delayed loads and the event handler are both registered under this object. They are removed here
// so that no retry calls into a destroyed adapter; the HasInstance test covers an event centre
// that is already gone.
ADMediation::~ADMediation() {
    engine::Tweens::Kill(this);
    if (EventCenterManager::HasInstance()) EventCenterManager::UnRegister<TrackAttributionEvent>(this);
    MediationSdk::Reset();
}

// Copies the unit ids and starts the SDK, but loads nothing itself: subscriptions and the first
// loads wait for OnSdkReady.
void ADMediation::Init() {
    const auto& units = ConfigManager::Instance().Mediation();
    mRvId = units.rewardedAdUnitId;
    mRvId2 = units.rewardedAdUnitId2;
    mIvId = units.interstitialAdUnitId;
    mBannerId = units.bannerAdUnitId;
    mOpenId = units.openAdUnitId;
    mMrecId = units.mrecAdUnitId;
    if (mRvId.empty() || mIvId.empty())
        engine::Log::Error("ADMediation: the configuration names no rewarded or interstitial unit; those ads never load");

    auto& max = Max();
    max.SetAdScreen(AdScreen);
    max.SetHasUserConsent(true);
    max.SetDoNotSell(false);
    max.SetSdkKey(units.sdkKey);
    // The ids and settings above must be in place by now, because the ready callback begins
    // loading with them.
    max.InitializeSdk([this](const sdk::MediationConfiguration& configuration) { OnSdkReady(configuration); });
}

void ADMediation::OnSdkReady(const sdk::MediationConfiguration& configuration) {
    // The SDK's country is taken only while none is stored. This has to precede LoadRv below,
    // since GetRvId looks up the country's limit through LanguageManager.
    if (LocalDataUtil::GetString(StorageKeys::country_code, "").empty())
        LanguageManager::Instance().SetCountryCode(configuration.countryCode);
    // Handlers are attached before the first loads; a result arriving earlier would miss the retry
    // logic, and a failed load would not be tried again.
    SubscribeInterstitial();
    SubscribeRewarded();
    auto& banner = Max().Banner();
    banner.onClicked = [this](const std::string&, const AdInfo&) { SendBannerClickEvent(); };
    banner.onRevenuePaid = [this](const std::string&, const AdInfo&) { SendBannerRevenueEvent(); };
    LoadRv();
    LoadIv();
    StartAttribution();
    sdk::SocialSdk::Instance().SetDataProcessingOptions({});
    if (GameSetSwitches::IsTestMode() && GameSetSwitches::IsOpenMediationDebugMode()) Max().ShowMediationDebugger();
}

void ADMediation::StartAttribution() {
    auto& attribution = sdk::AttributionSdk::Instance();
    // The SDK is started before the event handler is registered, so a cash-out token is not
    // tracked on an SDK that has yet to start.
    attribution.Start(COINPUSHER_ATTRIBUTION_APP_TOKEN, sdk::AttributionEnvironment::Production);
    // The cash-out tasks report a started cash request by its event token.
    EventCenterManager::Register<TrackAttributionEvent>(
        this, [](const TrackAttributionEvent& e) { sdk::AttributionSdk::Instance().TrackEvent(e.eventToken); });
    // The id arrives by callback. Until then ADManager::AttributionId keeps its previous value,
    // and an empty answer does not overwrite it.
    attribution.GetAdid([](const std::string& id) {
        if (id.empty()) return;
        Max().SetUserId(id);
        ADManager::AttributionId = id;
    });
}

// ---------------------------------------------------------------------------
// 2. Rewarded unit choice and the daily count
// ---------------------------------------------------------------------------

std::string ADMediation::GetRvId() const {
    // Chooses the rewarded unit from today's count. The limit of the player's country takes
    // precedence over the kAllCountries entry; with neither limit, or without a second unit, the
    // first unit is used.
    const auto& limits = ConfigManager::Instance().Mediation().FbLimits;
    if (mRvId2.empty() || limits.empty()) return mRvId;
    auto limit = limits.find(LanguageManager::Instance().CountryCode());
    if (limit == limits.end()) limit = limits.find(kAllCountries);
    if (limit == limits.end()) return mRvId;
    // With a limit of 3, counts 0 to 2 give mRvId; from 3 on the answer is mRvId2, until the day
    // changes and the count returns to 0.
    return TodayFbTimes() >= limit->second ? mRvId2 : mRvId;
}

// Writes to storage although it is const: the first call on a new day zeroes the count and records
// the day, so a count of 5 from yesterday cannot affect today's choice.
int ADMediation::TodayFbTimes() const {
    if (LocalDataUtil::GetString(StorageKeys::last_get_time, "") != Today()) {
        LocalDataUtil::SetInt(StorageKeys::today_fb_rv_times, 0);
        LocalDataUtil::SetString(StorageKeys::last_get_time, Today());
        return 0;
    }
    return LocalDataUtil::GetInt(StorageKeys::today_fb_rv_times, 0);
}

// Stores the count without the day. Call TodayFbTimes first, as onDisplayed does, or the next read
// may take the value for an old day's and zero it.
void ADMediation::SetTodayFbTimes(int times) { LocalDataUtil::SetInt(StorageKeys::today_fb_rv_times, times); }

// ---------------------------------------------------------------------------
// 3. Loading, ready checks, showing
// ---------------------------------------------------------------------------

void ADMediation::LoadRv() {
    // The requested unit is remembered so that RvIsReady can tell when the choice has moved to the
    // other one.
    mRvLoadUnit = GetRvId();
    Max().LoadRewardedAd(mRvLoadUnit);
}

void ADMediation::LoadIv() { Max().LoadInterstitial(mIvId); }

bool ADMediation::RvIsReady() {
    const std::string unit = GetRvId();
    // The choice can change after a load, when the limit is reached or a new day begins. LoadRv
    // updates mRvLoadUnit, so repeated polling requests the new unit once rather than on every
    // call. Nothing is requested before the SDK is initialised.
    if (unit != mRvLoadUnit && Max().IsInitialized()) LoadRv();
    return Max().IsRewardedAdReady(unit);
}

bool ADMediation::IvIsReady() { return Max().IsInterstitialReady(mIvId); }

void ADMediation::ShowRV(std::function<void()> cb, const std::string& pos) {
    // Kept before the show call, because the reward, close and failure handlers read or clear it
    // and might run during that call. It replaces an action left from an earlier request.
    mRvCallBack = std::move(cb);
    Max().ShowRewardedAd(GetRvId(), pos);
    // Reports the attempt, whether or not the ad reaches the screen; onDisplayed reports the
    // actual display.
    SendRvBeginShowEvent();
}

void ADMediation::ShowIV(std::function<void()> cb, const std::string& pos, bool isAuto) {
    mIvCallBack = std::move(cb);
    Max().ShowInterstitial(mIvId, pos);
    SendIvBeginShowEvent();
}

void ADMediation::InitBanner() { Max().CreateBanner(mBannerId, sdk::BannerPosition::BottomCenter); }

void ADMediation::PlayBanner() { Max().ShowBanner(mBannerId); }

void ADMediation::StopBanner() { Max().HideBanner(mBannerId); }

float ADMediation::RetryDelay(int attempts) {
    // The wait doubles with each failure: attempt 1 gives 2, attempt 3 gives 8. The clamp caps the
    // wait at kMaxRetryExponent and treats a negative attempt as 0, which gives 1 and avoids an
    // undefined shift.
    return static_cast<float>(1 << std::clamp(attempts, 0, kMaxRetryExponent));
}

// SetTarget ties the delayed call to the Kill in the destructor. A rewarded retry goes through
// LoadRv, which chooses the unit again, so it may request a different unit from the one that
// failed.
void ADMediation::LoadLater(bool rewarded, int attempts) {
    // A background task on the main thread; it ends with the adapter.
    engine::Tweens::DelayedCall(RetryDelay(attempts), [this, rewarded] { rewarded ? LoadRv() : LoadIv(); }, true)
        .SetTarget(this);
}

// ---------------------------------------------------------------------------
// 4. SDK events
// ---------------------------------------------------------------------------

void ADMediation::SubscribeInterstitial() {
    auto& iv = Max().Interstitial();
    // A successful load restarts the back-off. The failure handler increments before passing the
    // count, so the first failure after it waits 2, the next 4.
    iv.onLoaded = [this](const std::string&, const AdInfo&) { mRetryAttemptI = 0; };
    iv.onLoadFailed = [this](const std::string&, const sdk::MediationError&) { LoadLater(false, ++mRetryAttemptI); };
    iv.onDisplayed = [this](const std::string&, const AdInfo& info) {
        SendIvDisplayedEvent(info.networkName, info.revenue, info.placement);
    };
    iv.onDisplayFailed = [this](const std::string&, const sdk::MediationError&, const AdInfo&) {
        // Nothing came on screen: the flow may go on as after a close.
        ADManager::RvShowing = false;
        // Unlike a rewarded ad, an interstitial runs its action on failure too; otherwise a caller
        // waiting for the close would stay stuck.
        IvCallBack();
        LoadIv();
    };
    iv.onClicked = [this](const std::string&, const AdInfo& info) {
        SendIvClickEvent(info.networkName, info.revenue, info.placement);
    };
    iv.onHidden = [this](const std::string&, const AdInfo& info) {
        // The close hook lowers RvShowing before the action runs. In the reverse order, an action
        // that shows another ad through ADManager would have its freshly raised flag lowered
        // again.
        SendIvCloseEvent(info.networkName, info.revenue, info.placement);
        IvCallBack();
        LoadIv();
    };
    iv.onRevenuePaid = [this](const std::string&, const AdInfo& info) {
        // Passes the payment to the services outside StatisticsManager; the hook after it reports
        // there and raises the player's interstitial count.
        RevenueFanOut(info);
        SendIvRevenueEvent(info.networkName, info.placement, info.revenue, info.adUnitId);
    };
}

// Follows the interstitial cycle, except that the kept action is the reward: here only
// onRewardReceived runs it, while a failed display or a close discards it.
void ADMediation::SubscribeRewarded() {
    auto& rv = Max().Rewarded();
    rv.onLoaded = [this](const std::string&, const AdInfo&) { mRetryAttemptR = 0; };
    rv.onLoadFailed = [this](const std::string&, const sdk::MediationError&) { LoadLater(true, ++mRetryAttemptR); };
    rv.onDisplayed = [this](const std::string&, const AdInfo& info) {
        // Only displays from the network named by kSocialNetworkName count towards the limit. The
        // name is lowered first, so the constant must be lower case to match. With a limit of 3,
        // the third such display stores 3, and the LoadRv after the close requests mRvId2.
        if (Lower(info.networkName) == kSocialNetworkName) SetTodayFbTimes(TodayFbTimes() + 1);
        SendRvDisplayedEvent(info.networkName, info.revenue, info.placement);
    };
    rv.onDisplayFailed = [this](const std::string&, const sdk::MediationError&, const AdInfo&) {
        // Nothing came on screen and no reward will come.
        ADManager::RvShowing = false;
        // Discarded so that a later reward event cannot pay out for the ad that failed.
        mRvCallBack = nullptr;
        LoadRv();
    };
    rv.onClicked = [this](const std::string&, const AdInfo& info) {
        SendRvClickEvent(info.networkName, info.revenue, info.placement);
    };
    rv.onHidden = [this](const std::string&, const AdInfo& info) {
        SendRvCloseEvent(info.networkName, info.revenue, info.placement);
        // After a paid reward this changes nothing, as RunOnce has already emptied the action. It
        // relies on the reward event coming before the close.
        mRvCallBack = nullptr;  // closed before the reward: the reward never comes
        LoadRv();
    };
    rv.onRewardReceived = [this](const std::string&, const AdInfo&) { RVCallBack(); };
    rv.onRevenuePaid = [this](const std::string&, const AdInfo& info) {
        RevenueFanOut(info);
        SendRvRevenueEvent(info.networkName, info.placement, info.revenue, info.adUnitId);
    };
}

// ---------------------------------------------------------------------------
// 5. Revenue fan-out
// ---------------------------------------------------------------------------

void ADMediation::RevenueFanOut(const AdInfo& info) {
    // Sends one paid impression to five receivers, each given the same unconverted US dollar
    // amount. It runs once per onRevenuePaid event of either format, so calling it elsewhere for
    // the same ad would count the revenue twice.
    sdk::AttributionSdk::Instance().TrackAdRevenue({.source = sdk::AttributionSdk::kSourceMediation,
                                                     .revenue = info.revenue,
                                                     .currency = "USD",
                                                     .networkName = info.networkName,
                                                     .adUnit = info.adUnitId,
                                                     .placement = info.placement});
    // The bridge receives this object as it is, and the second revenue service a copy with more
    // fields, so a key changed here changes for both.
    const nlohmann::json adInfo{{"network_name", info.networkName}, {"placement", info.placement},
                                {"revenue", info.revenue},          {"ad_unit_id", info.adUnitId},
                                {"ad_format", info.adFormat},       {"network_placement", info.networkPlacement}};
    // The device id may still be empty here if the ad paid before GetAdid answered.
    sdk::AdRevenueBridge::Instance().TrackAdRevenue(sdk::AdRevenueBridge::kAttributionPlatform, ADManager::AttributionId,
                                                    adInfo);
    CloudAnalyticsManager::Instance().SendMediationEvent(MediationSdk::kPlatformName, info.adFormat, info.networkName,
                                                         info.revenue, info.adUnitId);
    // Receives the amount alone, without network, unit or placement.
    SocialMgr::Instance().SendImpEvent(info.revenue);
    // A copy, so the two added keys reach this service alone. The country is the one the SDK
    // reported, which can differ from the stored code that GetRvId uses.
    nlohmann::json second = adInfo;
    second["country_code"] = Max().Configuration().countryCode;
    second["device_ad_mediation_platform"] = MediationSdk::kPlatformId;
    sdk::SecondAdRevenueService::Instance().SetAdRevenue(second);
}
