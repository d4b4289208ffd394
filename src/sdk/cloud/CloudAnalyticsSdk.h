#pragma once
// Stand-in for the cloud analytics SDK. Before use it checks (and would fix) its dependencies,
// answering on the next frame; analytics collection is off until the app switches it on. Logged
// events go to the event log (sdk "cloud") only while collection is on, as the real SDK collects
// nothing before.
//
//   auto& cloud = sdk::CloudAnalyticsSdk::Instance();
//   cloud.CheckAndFixDependenciesAsync([](sdk::DependencyStatus s) {
//       if (s == sdk::DependencyStatus::Available) sdk::CloudAnalyticsSdk::Instance().SetAnalyticsCollectionEnabled(true);
//   });
#include "sdk/core/SdkSingleton.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace sdk {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

class CloudAnalyticsSdk : public SdkSingleton<CloudAnalyticsSdk> {
public:
    static constexpr const char* kSdkName = "cloud";
    // The SDK's standard ad-impression event and its parameters.
    static constexpr const char* kEventAdImpression = "ad_impression";
    static constexpr const char* kParameterAdPlatform = "ad_platform";
    static constexpr const char* kParameterAdSource = "ad_source";
    static constexpr const char* kParameterAdFormat = "ad_format";
    static constexpr const char* kParameterAdUnitName = "ad_unit_name";
    static constexpr const char* kParameterValue = "value";
    static constexpr const char* kParameterCurrency = "currency";

    // What the dependency check answers from now on (process-wide, kept across Reset).
    static void SetDependencyStatus(DependencyStatus status);

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    void SetAnalyticsCollectionEnabled(bool enabled);
    bool CollectionEnabled() const { return collecting_; }
    void LogEvent(const std::string& name, const nlohmann::json& parameters = nlohmann::json::object());

private:
    bool collecting_ = false;
};

}  // namespace sdk
