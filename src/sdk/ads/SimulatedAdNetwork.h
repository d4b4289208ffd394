#pragma once
// A stand-in ad network: it "loads" one rewarded and one interstitial ad per unit after a short
// delay, shows a full-screen test ad over the game (a gradient, "Test Ad", a countdown and a
// close button) and reports the events a mediation SDK reports, on the main thread, in the order
// a real network sends them:
//
//   load:  onLoaded | onLoadFailed
//   show:  onDisplayed -> onRevenuePaid -> (rewarded, watched to the end) onRewardReceived -> onHidden
//
// How it answers is a process-wide setting (`SetAnswer`), so the test driver can make the next
// ads run to their end (Watched), be closed early (Closed) or not fill at all (NoFill).
//
//   auto& net = sdk::SimulatedAdNetwork::Instance();
//   net.Initialize(def, listener);
//   net.Load(sdk::AdFormat::Rewarded, "rv-unit");
//   if (net.IsReady(sdk::AdFormat::Rewarded, "rv-unit")) net.Show(sdk::AdFormat::Rewarded, "rv-unit", "pos", layer);
#include "engine/scene/GameObject.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace sdk {

enum class AdFormat { Rewarded, Interstitial };
const char* AdFormatName(AdFormat format);  // "REWARDED" / "INTER", as mediation SDKs name them

enum class SimulatedAdAnswer { Watched, Closed, NoFill };
const char* SimulatedAdAnswerName(SimulatedAdAnswer answer);  // "watched", "closed", "nofill"
std::optional<SimulatedAdAnswer> SimulatedAdAnswerFromName(const std::string& name);

// What a network reports with each shown ad.
struct AdInfo {
    std::string adUnitId;
    std::string adFormat;  // AdFormatName
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    double revenue = 0.0;  // US dollars for this impression
};

struct SimulatedAdNetworkDef {
    std::string networkName = "SimulatedNetwork";
    // From Load to onLoaded (or onLoadFailed when there is no fill), per format.
    float rewardedLoadSeconds = 1.0f;
    float interstitialLoadSeconds = 1.0f;
    float rewardedSeconds = 5.0f;       // countdown of a rewarded ad before its reward
    float interstitialSeconds = 3.0f;   // countdown of an interstitial before it closes
    float endCardSeconds = 0.5f;        // a watched ad stays this long after its end, then closes
    float closedAfterSeconds = 1.0f;    // Closed: the viewer gives up after this long
    double rewardedRevenue = 0.012;     // per impression, US dollars
    double interstitialRevenue = 0.006;
    // A real ad covers the app: the game loses focus while it shows and regains it at the close.
    bool coverApp = true;
};

struct SimulatedAdListener {
    std::function<void(AdFormat, const std::string& adUnitId)> onLoaded;
    std::function<void(AdFormat, const std::string& adUnitId, int errorCode)> onLoadFailed;
    std::function<void(AdFormat, const AdInfo&)> onDisplayed;
    std::function<void(AdFormat, const std::string& adUnitId, int errorCode)> onDisplayFailed;
    std::function<void(AdFormat, const AdInfo&)> onRevenuePaid;
    std::function<void(const AdInfo&)> onRewardReceived;
    std::function<void(AdFormat, const AdInfo&)> onHidden;
};

class SimulatedAdNetwork {
public:
    static constexpr int kErrorNoFill = 204;
    static constexpr int kErrorNotReady = -24;  // show asked for an ad that is not loaded
    static constexpr const char* kViewName = "SimulatedAd";

    static SimulatedAdNetwork& Instance();
    // Drops the instance (loads, the showing ad and the listener); the answer setting stays.
    static void Reset();

    // How the network answers from now on. Watched until set.
    static void SetAnswer(SimulatedAdAnswer answer);
    static SimulatedAdAnswer Answer();

    void Initialize(const SimulatedAdNetworkDef& def, SimulatedAdListener listener);
    bool IsInitialized() const { return initialized_; }
    const SimulatedAdNetworkDef& Def() const { return def_; }

    // Starts loading the unit's ad; a unit already loading or loaded is left as it is.
    void Load(AdFormat format, const std::string& adUnitId);
    bool IsReady(AdFormat format, const std::string& adUnitId) const;
    // Shows the loaded ad full screen under `parent` (the top layer of the app's UI). False, with
    // onDisplayFailed, when it is not loaded or another ad is on screen.
    bool Show(AdFormat format, const std::string& adUnitId, const std::string& placement, engine::GameObject* parent);

    bool IsShowing() const;
    engine::GameObject* ShowingView() const { return view_.Get(); }

    // ---- called by the ad view ----
    void OnViewDisplayed();
    void OnViewReward();
    void OnViewClosed();

private:
    enum class UnitState { Loading, Ready };
    struct Unit {
        UnitState state = UnitState::Loading;
        int loadId = 0;
    };
    static std::string Key(AdFormat format, const std::string& adUnitId);
    void FinishLoad(AdFormat format, const std::string& adUnitId, int loadId);

    bool initialized_ = false;
    SimulatedAdNetworkDef def_;
    SimulatedAdListener listener_;
    std::map<std::string, Unit> units_;
    int nextLoadId_ = 1;

    engine::ObjectRef view_;
    AdFormat showingFormat_ = AdFormat::Rewarded;
    AdInfo showingInfo_;
    bool rewarded_ = false;
    bool covered_ = false;  // the app was told it lost focus to this ad
};

}  // namespace sdk
