/*
 * Runs a fake ad from load to close. A load waits on a timer and then becomes ready or fails. A
 * show uses up the ready unit and builds a view, which reports its progress through the OnView
 * methods, and these turn it into listener events. Units are kept by format and id, while one ad
 * at most is on screen. Initialize has to come before Load and Show. The answer setting lives
 * outside the instance, so Reset leaves it alone.
 */
#include "sdk/ads/SimulatedAdNetwork.h"

#include "sdk/ads/SimulatedAdView.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

#include <memory>

namespace sdk {

namespace {

// Gives access to the owning pointer without creating the network, so Reset can see that there is
// nothing to drop.
std::unique_ptr<SimulatedAdNetwork>& Holder() {
    static std::unique_ptr<SimulatedAdNetwork> instance;
    return instance;
}

SimulatedAdAnswer gAnswer = SimulatedAdAnswer::Watched;

}  // namespace

const char* AdFormatName(AdFormat format) { return format == AdFormat::Rewarded ? "REWARDED" : "INTER"; }

const char* SimulatedAdAnswerName(SimulatedAdAnswer answer) {
    switch (answer) {
        case SimulatedAdAnswer::Watched: return "watched";
        case SimulatedAdAnswer::Closed: return "closed";
        case SimulatedAdAnswer::NoFill: return "nofill";
    }
    return "watched";
}

// Compares against SimulatedAdAnswerName, so both directions share one set of spellings. The match
// is exact, and other text gives nullopt. A new answer has to be added to this list as well.
std::optional<SimulatedAdAnswer> SimulatedAdAnswerFromName(const std::string& name) {
    for (SimulatedAdAnswer a : {SimulatedAdAnswer::Watched, SimulatedAdAnswer::Closed, SimulatedAdAnswer::NoFill})
        if (name == SimulatedAdAnswerName(a)) return a;
    return std::nullopt;
}

SimulatedAdNetwork& SimulatedAdNetwork::Instance() {
    auto& instance = Holder();
    if (!instance) instance = std::make_unique<SimulatedAdNetwork>();
    return *instance;
}

void SimulatedAdNetwork::Reset() {
    auto& instance = Holder();
    if (!instance) return;
    // Pending load timers hold a raw pointer to this instance and carry it as their target, so
    // they are killed before it is freed.
    engine::Tweens::Kill(instance.get());
    if (engine::GameObject* view = instance->view_.Get()) engine::GameObject::Destroy(view);
    instance.reset();
}

void SimulatedAdNetwork::SetAnswer(SimulatedAdAnswer answer) {
    if (answer != gAnswer) engine::Log::Info("simulated ad network: answers {} from now on", SimulatedAdAnswerName(answer));
    gAnswer = answer;
}

SimulatedAdAnswer SimulatedAdNetwork::Answer() { return gAnswer; }

// A repeated call replaces the definition and the listener but keeps the units. A load already
// under way keeps the delay it started with.
void SimulatedAdNetwork::Initialize(const SimulatedAdNetworkDef& def, SimulatedAdListener listener) {
    def_ = def;
    listener_ = std::move(listener);
    initialized_ = true;
}

// The format is part of the key, so one id can hold an ad of each format, for example
// "REWARDED/rv-unit" beside "INTER/rv-unit".
std::string SimulatedAdNetwork::Key(AdFormat format, const std::string& adUnitId) {
    return std::string(AdFormatName(format)) + "/" + adUnitId;
}

void SimulatedAdNetwork::Load(AdFormat format, const std::string& adUnitId) {
    if (!initialized_) {
        engine::Log::Warn("simulated ad network: Load before Initialize; ignored");
        return;
    }
    // The entry is removed when the load fails or the ad is shown, which is what lets the unit
    // load again.
    if (units_.contains(Key(format, adUnitId))) return;  // one ad per unit, loading or loaded
    const int loadId = nextLoadId_++;
    units_[Key(format, adUnitId)] = {UnitState::Loading, loadId};
    const float seconds = format == AdFormat::Rewarded ? def_.rewardedLoadSeconds : def_.interstitialLoadSeconds;
    engine::Tweens::DelayedCall(seconds, [this, format, adUnitId, loadId] { FinishLoad(format, adUnitId, loadId); },
                                true)
        .SetTarget(this);
}

void SimulatedAdNetwork::FinishLoad(AdFormat format, const std::string& adUnitId, int loadId) {
    auto it = units_.find(Key(format, adUnitId));
    // A timer acts only on the entry made with it: if the unit now carries load 7 and this timer
    // was started for load 5, nothing happens.
    if (it == units_.end() || it->second.loadId != loadId) return;
    // The fill is decided when the load completes, so a changed answer reaches the load in flight.
    if (gAnswer == SimulatedAdAnswer::NoFill) {
        // Erased before the callback, so a listener that calls Load again from onLoadFailed starts
        // a new load instead of finding the unit taken.
        units_.erase(it);
        if (listener_.onLoadFailed) listener_.onLoadFailed(format, adUnitId, kErrorNoFill);
        return;
    }
    // Set before the callback, so a listener can show the ad straight from onLoaded.
    it->second.state = UnitState::Ready;
    if (listener_.onLoaded) listener_.onLoaded(format, adUnitId);
}

bool SimulatedAdNetwork::IsReady(AdFormat format, const std::string& adUnitId) const {
    auto it = units_.find(Key(format, adUnitId));
    return it != units_.end() && it->second.state == UnitState::Ready;
}

bool SimulatedAdNetwork::IsShowing() const { return static_cast<bool>(view_); }

bool SimulatedAdNetwork::Show(AdFormat format, const std::string& adUnitId, const std::string& placement,
                              engine::GameObject* parent) {
    // Shared way out for a refused show: the reason goes to the log only, while the listener gets
    // kErrorNotReady whatever the cause.
    auto fail = [&](const char* why) {
        engine::Log::Warn("simulated ad network: cannot show {} {}: {}", AdFormatName(format), adUnitId, why);
        if (listener_.onDisplayFailed) listener_.onDisplayFailed(format, adUnitId, kErrorNotReady);
        return false;
    };
    if (!initialized_) return fail("not initialised");
    if (!IsReady(format, adUnitId)) return fail("no ad loaded");
    if (IsShowing()) return fail("another ad is on screen");
    if (!parent) return fail("no screen to show it on");
    // Comes after the checks, so a refused show keeps its loaded ad for a later try.
    units_.erase(Key(format, adUnitId));  // an ad shows once

    showingFormat_ = format;
    rewarded_ = false;
    showingInfo_ = {adUnitId,
                    AdFormatName(format),
                    def_.networkName,
                    def_.networkName + "-" + AdFormatName(format),
                    placement,
                    format == AdFormat::Rewarded ? def_.rewardedRevenue : def_.interstitialRevenue};
    // Displayed and paid come from the view's first frame, as a network reports them after the show call.
    view_ = SimulatedAdView::Create(parent, format, placement, def_, gAnswer);
    return true;
}

void SimulatedAdNetwork::OnViewDisplayed() {
    if (!IsShowing()) return;
    if (def_.coverApp) {
        // Remembered so that OnViewClosed gives the focus back only if it was taken here.
        covered_ = true;
        engine::Scene::BroadcastFocus(false);
    }
    // Copies: a listener may end the ad from inside its callback.
    const AdFormat format = showingFormat_;
    const AdInfo info = showingInfo_;
    if (listener_.onDisplayed) listener_.onDisplayed(format, info);
    if (listener_.onRevenuePaid) listener_.onRevenuePaid(format, info);
}

void SimulatedAdNetwork::OnViewReward() {
    if (!IsShowing() || rewarded_) return;
    // Set before the callback, so a second report for the same ad pays no second reward.
    rewarded_ = true;
    const AdInfo info = showingInfo_;
    if (listener_.onRewardReceived) listener_.onRewardReceived(info);
}

void SimulatedAdNetwork::OnViewClosed() {
    engine::GameObject* view = view_.Get();
    if (!view) return;
    engine::GameObject::Destroy(view);
    // Cleared before the listener runs: IsShowing is then false, and onHidden may show another
    // loaded ad at once. The copies below keep this ad's details if that show overwrites them.
    view_ = nullptr;
    const AdFormat format = showingFormat_;
    const AdInfo info = showingInfo_;
    if (covered_) {
        covered_ = false;
        engine::Scene::BroadcastFocus(true);
    }
    if (listener_.onHidden) listener_.onHidden(format, info);
}

}  // namespace sdk
