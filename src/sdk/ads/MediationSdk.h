#pragma once
// Stand-in for the ad mediation SDK, over the simulated ad network. It keeps the settings an app
// gives before the start (user consent, the do-not-sell flag, the SDK key), starts on the next
// frame with its configuration (the country of the device), and then loads, checks and shows
// rewarded and interstitial ads by unit id, reporting each ad's events to the handlers the app
// subscribed:
//
//   auto& max = sdk::MediationSdk::Instance();
//   max.SetHasUserConsent(true);
//   max.SetSdkKey(key);
//   max.InitializeSdk([](const sdk::MediationConfiguration& c) { ... c.countryCode ... });
//   max.Rewarded().onRevenuePaid = [](const std::string& unit, const sdk::AdInfo& info) { ... };
//   max.LoadRewardedAd(unit);
//   if (max.IsRewardedAdReady(unit)) max.ShowRewardedAd(unit, "placement");
//
// Full-screen ads show under the app's ad screen (SetAdScreen). The calls the app makes are
// recorded in the event log (sdk "mediation"); the SDK key is never written there.
#include "sdk/ads/SimulatedAdNetwork.h"
#include "sdk/core/SdkSingleton.h"

#include <functional>
#include <string>

namespace sdk {

// The user's geography as the consent configuration reports it (Gdpr: the consent region).
enum class ConsentGeography { Unknown = 0, Gdpr = 1, Other = 2 };

struct MediationConfiguration {
    std::string countryCode;  // upper case, e.g. "US"
    ConsentGeography consentFlowUserGeography = ConsentGeography::Unknown;
};

struct MediationError {
    int code = 0;
    std::string message;
};

// The events of one ad format. Unset handlers are skipped.
struct MediationAdEvents {
    std::function<void(const std::string& adUnitId, const AdInfo&)> onLoaded;
    std::function<void(const std::string& adUnitId, const MediationError&)> onLoadFailed;
    std::function<void(const std::string& adUnitId, const AdInfo&)> onDisplayed;
    std::function<void(const std::string& adUnitId, const MediationError&, const AdInfo&)> onDisplayFailed;
    std::function<void(const std::string& adUnitId, const AdInfo&)> onClicked;
    std::function<void(const std::string& adUnitId, const AdInfo&)> onHidden;
    std::function<void(const std::string& adUnitId, const AdInfo&)> onRevenuePaid;
    std::function<void(const std::string& adUnitId, const AdInfo&)> onRewardReceived;  // rewarded only
};

struct MediationBannerEvents {
    std::function<void(const std::string& adUnitId, const AdInfo&)> onClicked;
    std::function<void(const std::string& adUnitId, const AdInfo&)> onRevenuePaid;
};

enum class BannerPosition { BottomCenter, TopCenter };

class MediationSdk : public SdkSingleton<MediationSdk> {
public:
    static constexpr const char* kSdkName = "mediation";
    // How the revenue services name this mediation platform.
    static constexpr const char* kPlatformName = "SimulatedMediation";
    static constexpr const char* kPlatformId = "simulated_mediation";

    // Drops the instance and the simulated network under it.
    static void Reset();
    // The network the SDK starts (tests tune its timing, revenue and network name). Kept across Reset.
    static void SetNetworkDef(const SimulatedAdNetworkDef& def);
    // The geography the configuration reports from the next start (tests). Kept across Reset.
    static void SetConsentGeography(ConsentGeography geography);

    void SetHasUserConsent(bool consent);
    void SetDoNotSell(bool doNotSell);
    void SetSdkKey(const std::string& key);
    void SetUserId(const std::string& userId);
    void SetAdScreen(std::function<engine::GameObject*()> screen) { adScreen_ = std::move(screen); }
    // Starts the SDK; `ready` runs on the next frame. Without an SDK key it never starts.
    void InitializeSdk(std::function<void(const MediationConfiguration&)> ready);
    bool IsInitialized() const { return initialized_; }
    const MediationConfiguration& Configuration() const { return configuration_; }

    MediationAdEvents& Rewarded() { return rewarded_; }
    MediationAdEvents& Interstitial() { return interstitial_; }
    MediationBannerEvents& Banner() { return banner_; }

    void LoadRewardedAd(const std::string& adUnitId) { Load(AdFormat::Rewarded, adUnitId); }
    bool IsRewardedAdReady(const std::string& adUnitId) const { return IsReady(AdFormat::Rewarded, adUnitId); }
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
        Show(AdFormat::Rewarded, adUnitId, placement);
    }
    void LoadInterstitial(const std::string& adUnitId) { Load(AdFormat::Interstitial, adUnitId); }
    bool IsInterstitialReady(const std::string& adUnitId) const { return IsReady(AdFormat::Interstitial, adUnitId); }
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
        Show(AdFormat::Interstitial, adUnitId, placement);
    }

    // Banners: kept as the app asks; the simulated network draws none.
    void CreateBanner(const std::string& adUnitId, BannerPosition position);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    void ShowMediationDebugger();

    const std::string& UserId() const { return userId_; }
    bool HasUserConsent() const { return consent_; }
    bool DoNotSell() const { return doNotSell_; }

private:
    void Load(AdFormat format, const std::string& adUnitId);
    bool IsReady(AdFormat format, const std::string& adUnitId) const;
    void Show(AdFormat format, const std::string& adUnitId, const std::string& placement);
    MediationAdEvents& EventsOf(AdFormat format) { return format == AdFormat::Rewarded ? rewarded_ : interstitial_; }
    SimulatedAdListener NetworkListener();

    bool consent_ = false;
    bool doNotSell_ = false;
    std::string sdkKey_;
    std::string userId_;
    bool initializing_ = false;
    bool initialized_ = false;
    MediationConfiguration configuration_;
    std::function<engine::GameObject*()> adScreen_;
    MediationAdEvents rewarded_;
    MediationAdEvents interstitial_;
    MediationBannerEvents banner_;
};

}  // namespace sdk
