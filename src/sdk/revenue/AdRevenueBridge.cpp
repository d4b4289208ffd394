/*
 * Turns each revenue report into one event appended to the shared event log; neither service keeps
 * state or answers its caller.
 */
#include "sdk/revenue/AdRevenueBridge.h"

#include "sdk/core/EventLog.h"

namespace sdk {

void AdRevenueBridge::TrackAdRevenue(const std::string& attributionPlatform, const std::string& attributionUserId,
                                     const nlohmann::json& adInfo) {
    EventLog::Instance().Append(kSdkName, "ad_revenue",
                                {{"platform", attributionPlatform}, {"user_id", attributionUserId}, {"ad_info", adInfo}});
}

void SecondAdRevenueService::SetAdRevenue(const nlohmann::json& revenue) {
    // The report itself becomes the event's properties, with no key wrapped around it.
    EventLog::Instance().Append(kSdkName, "ad_revenue", revenue);
}

}  // namespace sdk
