/*
 * Holds two independent switches: a status for the whole process that the dependency check
 * reports, and a flag on the instance that decides whether LogEvent writes anything. The check
 * does not touch the flag, so the caller has to turn collection on itself.
 */
#include "sdk/cloud/CloudAnalyticsSdk.h"

#include "sdk/core/EventLog.h"

namespace sdk {

namespace {

DependencyStatus gStatus = DependencyStatus::Available;

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "UnavailableOther";
}

void CloudAnalyticsSdk::SetDependencyStatus(DependencyStatus status) { gStatus = status; }

void CloudAnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    if (!done) return;
    // Copied now, so a SetDependencyStatus call before the next frame does not alter this answer.
    const DependencyStatus status = gStatus;
    RunOnNextFrame(this, [done = std::move(done), status] { done(status); });
}

void CloudAnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled) {
    collecting_ = enabled;
    // Written whatever the flag is, so switching collection off is recorded too.
    EventLog::Instance().Append(kSdkName, "collection", {{"enabled", enabled}});
}

void CloudAnalyticsSdk::LogEvent(const std::string& name, const nlohmann::json& parameters) {
    if (!collecting_) return;
    // Parameters that are not an object, such as null or an array, are dropped, but the event is
    // still logged.
    EventLog::Instance().Append(kSdkName, name, parameters.is_object() ? parameters : nlohmann::json::object());
}

}  // namespace sdk
