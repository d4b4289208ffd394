#pragma once
// Stand-in for the attribution SDK: started with the app token, it answers its device id (made
// once per install and kept in the preferences store) on the next frame, and records every
// ad-revenue record and app event it is asked to track in the event log (sdk "attribution").
#include "sdk/core/SdkSingleton.h"

#include <functional>
#include <string>

namespace sdk {

enum class AttributionEnvironment { Sandbox, Production };

// One paid impression, as the attribution SDK takes it.
struct AttributionAdRevenue {
    std::string source;  // which mediation SDK reports it: kSourceMediation
    double revenue = 0.0;
    std::string currency;
    std::string networkName;
    std::string adUnit;
    std::string placement;
};

class AttributionSdk : public SdkSingleton<AttributionSdk> {
public:
    static constexpr const char* kSdkName = "attribution";
    // The source identifier under which the simulated mediation SDK's revenue is reported.
    static constexpr const char* kSourceMediation = "simulated_mediation";
    static constexpr const char* kDeviceIdKey = "sdk_attribution_adid";

    void Start(const std::string& appToken, AttributionEnvironment environment);
    bool IsStarted() const { return started_; }
    // The device id, on the next frame; empty before Start.
    void GetAdid(std::function<void(const std::string&)> callback);
    void TrackAdRevenue(const AttributionAdRevenue& revenue);
    // An app event, by the event token the attribution dashboard gave it.
    void TrackEvent(const std::string& eventToken);

private:
    bool started_ = false;
};

}  // namespace sdk
