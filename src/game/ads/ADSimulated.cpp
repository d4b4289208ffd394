/*
 * Drives a load, show, reload cycle on the simulated network for both ad formats. The constructor
 * runs Init, which settles the unit ids, registers one listener and then starts the first loads;
 * from there the network's events keep the cycle going. ShowRV and ShowIV park the caller's
 * callback in mRvCallBack or mIvCallBack, and the listener releases it when the reward arrives or
 * the interstitial ends. A closed ad or a failed display loads its format again, and a failed load
 * does so after a delay.
 */
#include "game/ads/ADSimulated.h"

#include "game/ads/ADManager.h"
#include "game/config/ConfigManager.h"
#include "game/ui/UILayers.h"
#include "game/ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

using sdk::AdFormat;
using sdk::AdInfo;
using sdk::SimulatedAdNetwork;

namespace {

// The top layer of the panel manager: an ad covers every panel, the wait mask included.
engine::GameObject* AdScreen() {
    // Without a panel manager or a root for the layer the result is null, and the Show calls pass
    // that on unchanged.
    if (!UIManager::HasInstance()) return nullptr;
    engine::Transform* root = UIManager::Instance().GetLayerRoot(UILayers::LoadingLayer);
    return root ? root->gameObject() : nullptr;
}

}  // namespace

// def_ must be set before Init runs, because Init hands it to the network.
ADSimulated::ADSimulated(const sdk::SimulatedAdNetworkDef& def) : def_(def) { Init(); }

ADSimulated::~ADSimulated() {
    // Pending retries and the network's listener both capture this, so the retries are killed and
    // the network is reset while the object still exists.
    engine::Tweens::Kill(this);
    SimulatedAdNetwork::Reset();
}

void ADSimulated::Init() {
    const auto& units = ConfigManager::Instance().Mediation();
    mRvId = units.rewardedAdUnitId.empty() ? kDefaultRvId : units.rewardedAdUnitId;
    mIvId = units.interstitialAdUnitId.empty() ? kDefaultIvId : units.interstitialAdUnitId;
    mBannerId = units.bannerAdUnitId;
    mOpenId = units.openAdUnitId;
    mMrecId = units.mrecAdUnitId;

    // The listener has to be complete before Initialize, which takes it by move, and the first
    // loads come after Initialize so that their results reach it.
    sdk::SimulatedAdListener listener;
    listener.onLoaded = [](AdFormat, const std::string&) {};
    listener.onLoadFailed = [this](AdFormat format, const std::string&, int) { RetryLater(format); };
    listener.onDisplayed = [this](AdFormat format, const AdInfo& info) {
        if (format == AdFormat::Rewarded) SendRvDisplayedEvent(info.networkName, info.revenue, info.placement);
        else SendIvDisplayedEvent(info.networkName, info.revenue, info.placement);
    };
    listener.onDisplayFailed = [this](AdFormat format, const std::string&, int) {
        // Nothing is on screen. An interstitial that cannot show still lets its caller go on; a
        // rewarded one gives nothing.
        ADManager::RvShowing = false;
        if (format == AdFormat::Interstitial) IvCallBack();
        Load(format);
    };
    listener.onRevenuePaid = [this](AdFormat format, const AdInfo& info) {
        if (format == AdFormat::Rewarded) SendRvRevenueEvent(info.networkName, info.placement, info.revenue, info.adUnitId);
        else SendIvRevenueEvent(info.networkName, info.placement, info.revenue, info.adUnitId);
    };
    listener.onRewardReceived = [this](const AdInfo&) { RVCallBack(); };
    listener.onHidden = [this](AdFormat format, const AdInfo& info) {
        if (format == AdFormat::Rewarded) {
            SendRvCloseEvent(info.networkName, info.revenue, info.placement);
            mRvCallBack = nullptr;  // closed before the reward: the reward never comes
        } else {
            SendIvCloseEvent(info.networkName, info.revenue, info.placement);
            IvCallBack();
        }
        // Runs after the callbacks above, so the next ad is requested only once this one has been
        // reported and its caller released.
        Load(format);
    };
    SimulatedAdNetwork::Instance().Initialize(def_, std::move(listener));
    LoadRv();
    LoadIv();
}

const std::string& ADSimulated::UnitOf(AdFormat format) const { return format == AdFormat::Rewarded ? mRvId : mIvId; }

void ADSimulated::Load(AdFormat format) { SimulatedAdNetwork::Instance().Load(format, UnitOf(format)); }

void ADSimulated::RetryLater(AdFormat format) {
    // The target ties the delayed call to this adapter, which lets the destructor's Kill(this)
    // cancel it. Each further failure schedules one more call at the same fixed delay.
    engine::Tweens::DelayedCall(kRetrySeconds, [this, format] { Load(format); }, true).SetTarget(this);
}

void ADSimulated::LoadRv() { Load(AdFormat::Rewarded); }

void ADSimulated::LoadIv() { Load(AdFormat::Interstitial); }

bool ADSimulated::RvIsReady() { return SimulatedAdNetwork::Instance().IsReady(AdFormat::Rewarded, mRvId); }

bool ADSimulated::IvIsReady() { return SimulatedAdNetwork::Instance().IsReady(AdFormat::Interstitial, mIvId); }

void ADSimulated::ShowRV(std::function<void()> cb, const std::string& pos) {
    // Stored before Show, so an event raised during that call already finds this caller's callback
    // and not the previous one.
    mRvCallBack = std::move(cb);
    SimulatedAdNetwork::Instance().Show(AdFormat::Rewarded, mRvId, pos, AdScreen());
    SendRvBeginShowEvent();
}

void ADSimulated::ShowIV(std::function<void()> cb, const std::string& pos, bool isAuto) {
    mIvCallBack = std::move(cb);
    SimulatedAdNetwork::Instance().Show(AdFormat::Interstitial, mIvId, pos, AdScreen());
    SendIvBeginShowEvent();
}
