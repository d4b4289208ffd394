/*
 * Gates app events on an initialisation that finishes in a deferred call: until then activations
 * and events are dropped, not queued. Data-processing options are logged whatever the state.
 */
#include "sdk/social/SocialSdk.h"

#include "sdk/core/EventLog.h"

#include "engine/core/Log.h"

namespace sdk {

namespace {

bool gInitSucceeds = true;

}  // namespace

void SocialSdk::SetInitSucceeds(bool succeeds) { gInitSucceeds = succeeds; }

void SocialSdk::Init(std::function<void()> done) {
    // Owned by this, so Reset cancels the call before the captured instance is destroyed.
    RunOnNextFrame(this, [this, done = std::move(done)] {
        // Read when the call runs, so a SetInitSucceeds made after Init still counts.
        initialized_ = gInitSucceeds;
        EventLog::Instance().Append(kSdkName, "init", {{"ok", initialized_}});
        if (done) done();
    });
}

void SocialSdk::ActivateApp() {
    if (!initialized_) {
        engine::Log::Warn("social SDK: app activation before the SDK is initialised; dropped");
        return;
    }
    EventLog::Instance().Append(kSdkName, kActivateApp);
}

void SocialSdk::LogAppEvent(const std::string& name, std::optional<float> valueToSum, const nlohmann::json& parameters) {
    if (!initialized_) {
        engine::Log::Warn("social SDK: app event {} before the SDK is initialised; dropped", name);
        return;
    }
    // Parameters that are not an object, such as an array, are replaced by an empty one; setting a
    // key on an array would throw.
    nlohmann::json properties = parameters.is_object() ? parameters : nlohmann::json::object();
    if (valueToSum) properties[kValueToSum] = *valueToSum;
    EventLog::Instance().Append(kSdkName, name, std::move(properties));
}

void SocialSdk::SetDataProcessingOptions(const std::vector<std::string>& options) {
    EventLog::Instance().Append(kSdkName, "data_processing_options", {{"options", options}});
}

}  // namespace sdk
