/*
 * Turns calls into event log lines under `kSdkName` once Start has been given a token. The token
 * itself is neither stored nor logged; it only decides whether the SDK counts as started. Tracking
 * calls made before that are dropped with a warning, while GetAdid still answers, with an empty
 * string.
 */
#include "sdk/attribution/AttributionSdk.h"

#include "sdk/core/EventLog.h"
#include "sdk/core/RandomId.h"

#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"


namespace sdk {

void AttributionSdk::Start(const std::string& appToken, AttributionEnvironment environment) {
    // A later Start with an empty token switches a started SDK off again.
    started_ = !appToken.empty();
    if (!started_) {
        engine::Log::Error("attribution SDK: no app token; not started");
        return;
    }
    EventLog::Instance().Append(kSdkName, "start",
                                {{"environment", environment == AttributionEnvironment::Production ? "production" : "sandbox"}});
}

void AttributionSdk::GetAdid(std::function<void(const std::string&)> callback) {
    if (!callback) return;
    // Decided at the time of the call: a Start that follows before the next frame does not change
    // this empty answer.
    if (!started_) return RunOnNextFrame(this, [callback = std::move(callback)] { callback(""); });
    RunOnNextFrame(this, [callback = std::move(callback)] {
        auto& prefs = engine::PrefsStore::Instance();
        // A stored id wins, so DeviceHexId is asked only while the key is absent.
        if (!prefs.HasKey(kDeviceIdKey)) prefs.SetString(kDeviceIdKey, DeviceHexId());
        callback(prefs.GetString(kDeviceIdKey));
    });
}

void AttributionSdk::TrackEvent(const std::string& eventToken) {
    if (!started_) {
        engine::Log::Warn("attribution SDK: event {} tracked before the start; dropped", eventToken);
        return;
    }
    EventLog::Instance().Append(kSdkName, "event", {{"token", eventToken}});
}

void AttributionSdk::TrackAdRevenue(const AttributionAdRevenue& r) {
    if (!started_) {
        engine::Log::Warn("attribution SDK: ad revenue tracked before the start; dropped");
        return;
    }
    EventLog::Instance().Append(kSdkName, "ad_revenue",
                                {{"source", r.source}, {"revenue", r.revenue}, {"currency", r.currency},
                                 {"network", r.networkName}, {"ad_unit", r.adUnit}, {"placement", r.placement}});
}

}  // namespace sdk
