#pragma once
// Stand-ins for the two services that take ad revenue besides the attribution and analytics SDKs:
// the revenue bridge (it forwards paid impressions, tagged with the attribution platform and its
// user id) and the second ad SDK's revenue service. Each records what it is given in the event
// log (sdks "revenue_bridge" and "second_ads").
#include "sdk/core/SdkSingleton.h"

#include <nlohmann/json.hpp>

#include <string>

namespace sdk {

class AdRevenueBridge : public SdkSingleton<AdRevenueBridge> {
public:
    static constexpr const char* kSdkName = "revenue_bridge";
    // The name by which the bridge knows our attribution SDK.
    static constexpr const char* kAttributionPlatform = "simulated_attribution";

    // `adInfo`: the mediation SDK's ad info (network, placement, revenue, unit, format, ...).
    void TrackAdRevenue(const std::string& attributionPlatform, const std::string& attributionUserId,
                        const nlohmann::json& adInfo);
};

class SecondAdRevenueService : public SdkSingleton<SecondAdRevenueService> {
public:
    static constexpr const char* kSdkName = "second_ads";

    void SetAdRevenue(const nlohmann::json& revenue);
};

}  // namespace sdk
