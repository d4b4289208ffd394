/*
 * Puts an ad mediation interface over SimulatedAdNetwork. The key and consent are set first, then
 * InitializeSdk starts the network on the next frame; until that has run, Load is ignored, Show
 * reports a failure and IsReady is false. Requests go down by format and ad unit, and the
 * network's reports come back through NetworkListener to the app's handlers. Requests are also
 * written to the event log.
 */
#include "sdk/ads/MediationSdk.h"

#include "sdk/core/EventLog.h"

#include "engine/core/Log.h"
#include "engine/platform/Device.h"

namespace sdk {

namespace {

// Lives outside the singleton and is built on first use, so it can be set before an instance
// exists and outlasts Reset.
SimulatedAdNetworkDef& NetworkDef() {
    static SimulatedAdNetworkDef def;
    return def;
}

ConsentGeography& Geography() {
    static ConsentGeography geography = ConsentGeography::Unknown;
    return geography;
}

const char* FormatName(AdFormat format) { return format == AdFormat::Rewarded ? "rewarded" : "interstitial"; }

void Record(const char* name, nlohmann::json properties) {
    EventLog::Instance().Append(MediationSdk::kSdkName, name, std::move(properties));
}

template <class Fn, class... Args>
void Call(const Fn& fn, Args&&... args) {
    // Handlers are optional; calling an empty std::function would throw.
    if (fn) fn(std::forward<Args>(args)...);
}

}  // namespace

void MediationSdk::Reset() {
    // The network goes first because its listener's lambdas hold a pointer to this object, which
    // must not be dropped under them.
    SimulatedAdNetwork::Reset();
    SdkSingleton::Reset();
}

void MediationSdk::SetNetworkDef(const SimulatedAdNetworkDef& def) { NetworkDef() = def; }

// InitializeSdk copies the value into the configuration on its delayed step, so a change after
// that waits for the next start.
void MediationSdk::SetConsentGeography(ConsentGeography geography) { Geography() = geography; }

void MediationSdk::SetHasUserConsent(bool consent) { consent_ = consent; }

void MediationSdk::SetDoNotSell(bool doNotSell) { doNotSell_ = doNotSell; }

void MediationSdk::SetSdkKey(const std::string& key) { sdkKey_ = key; }

void MediationSdk::SetUserId(const std::string& userId) {
    userId_ = userId;
    Record("set_user_id", {{"user_id", userId}});
}

void MediationSdk::InitializeSdk(std::function<void(const MediationConfiguration&)> ready) {
    // The first flag covers the frame between request and start, the second the time after it. The
    // ready callback of a repeated call is dropped.
    if (initializing_ || initialized_) {
        engine::Log::Warn("mediation SDK: initialised twice; the first start stands");
        return;
    }
    // Returns before a flag is set, so a later call with a key can still start the SDK. The ready
    // callback is not called.
    if (sdkKey_.empty()) {
        engine::Log::Error("mediation SDK: no SDK key set; the SDK does not start and no ads load");
        return;
    }
    initializing_ = true;
    Record("initialize", {{"consent", consent_}, {"do_not_sell", doNotSell_}});
    // The delay means ready does not run inside InitializeSdk, so the caller can still attach
    // handlers after this call returns.
    RunOnNextFrame(this, [this, ready = std::move(ready)] {
        SimulatedAdNetwork::Instance().Initialize(NetworkDef(), NetworkListener());
        configuration_.countryCode = engine::Device::CountryCode();
        configuration_.consentFlowUserGeography = Geography();
        initializing_ = false;
        // Set before ready runs, so the app can load its first ads from inside that callback.
        initialized_ = true;
        if (ready) ready(configuration_);
    });
}

SimulatedAdListener MediationSdk::NetworkListener() {
    // The network reports by format; the app hears the handlers of that format.
    SimulatedAdListener l;
    // The handler is looked up when a report arrives, not when the listener is built, so handlers
    // attached later are heard too.
    l.onLoaded = [this](AdFormat f, const std::string& unit) { Call(EventsOf(f).onLoaded, unit, AdInfo{.adUnitId = unit}); };
    l.onLoadFailed = [this](AdFormat f, const std::string& unit, int code) {
        // The code is passed on unchanged; only the text depends on it, with each code other than
        // no-fill reading "Load failed".
        Call(EventsOf(f).onLoadFailed, unit, MediationError{code, code == SimulatedAdNetwork::kErrorNoFill ? "No Fill" : "Load failed"});
    };
    l.onDisplayed = [this](AdFormat f, const AdInfo& info) { Call(EventsOf(f).onDisplayed, info.adUnitId, info); };
    l.onDisplayFailed = [this](AdFormat f, const std::string& unit, int code) {
        Call(EventsOf(f).onDisplayFailed, unit, MediationError{code, "Display failed"}, AdInfo{.adUnitId = unit});
    };
    l.onRevenuePaid = [this](AdFormat f, const AdInfo& info) { Call(EventsOf(f).onRevenuePaid, info.adUnitId, info); };
    // This report carries no format and goes straight to the rewarded handlers.
    l.onRewardReceived = [this](const AdInfo& info) { Call(rewarded_.onRewardReceived, info.adUnitId, info); };
    l.onHidden = [this](AdFormat f, const AdInfo& info) { Call(EventsOf(f).onHidden, info.adUnitId, info); };
    return l;
}

void MediationSdk::Load(AdFormat format, const std::string& adUnitId) {
    // No handler is called here, so a caller that waits for a load result must first wait for
    // ready.
    if (!initialized_) {
        engine::Log::Warn("mediation SDK: load of {} {} before the SDK is ready; ignored", FormatName(format), adUnitId);
        return;
    }
    Record("load", {{"format", FormatName(format)}, {"ad_unit", adUnitId}});
    SimulatedAdNetwork::Instance().Load(format, adUnitId);
}

bool MediationSdk::IsReady(AdFormat format, const std::string& adUnitId) const {
    return initialized_ && SimulatedAdNetwork::Instance().IsReady(format, adUnitId);
}

void MediationSdk::Show(AdFormat format, const std::string& adUnitId, const std::string& placement) {
    if (!initialized_) {
        engine::Log::Warn("mediation SDK: show of {} {} before the SDK is ready", FormatName(format), adUnitId);
        // Unlike an early Load, an early Show is answered through the failure handler, so a flow
        // waiting for the ad can go on.
        Call(EventsOf(format).onDisplayFailed, adUnitId, MediationError{SimulatedAdNetwork::kErrorNotReady, "SDK not ready"},
             AdInfo{.adUnitId = adUnitId});
        return;
    }
    Record("show", {{"format", FormatName(format)}, {"ad_unit", adUnitId}, {"placement", placement}});
    // The ad screen is optional: without a provider the network receives null.
    SimulatedAdNetwork::Instance().Show(format, adUnitId, placement, adScreen_ ? adScreen_() : nullptr);
}

void MediationSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    // Banner calls only add an event to the log. They do not check initialized_, so they are
    // recorded even before the SDK has started.
    Record("create_banner", {{"ad_unit", adUnitId}, {"position", position == BannerPosition::BottomCenter ? "bottom_center" : "top_center"}});
}

void MediationSdk::ShowBanner(const std::string& adUnitId) { Record("show_banner", {{"ad_unit", adUnitId}}); }

void MediationSdk::HideBanner(const std::string& adUnitId) { Record("hide_banner", {{"ad_unit", adUnitId}}); }

void MediationSdk::ShowMediationDebugger() { Record("show_debugger", nlohmann::json::object()); }

}  // namespace sdk
