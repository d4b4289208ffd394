#pragma once
// Stand-in for the social network's SDK: initialised once (answering on the next frame), it logs
// app activation and app events (a name, a value to sum and parameters) in the event log (sdk
// "social"); its ad settings take the data-processing options.
#include "sdk/core/SdkSingleton.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

class SocialSdk : public SdkSingleton<SocialSdk> {
public:
    static constexpr const char* kSdkName = "social";
    static constexpr const char* kActivateApp = "fb_mobile_activate_app";
    static constexpr const char* kValueToSum = "_valueToSum";

    // Whether initialisation succeeds from now on (process-wide, kept across Reset).
    static void SetInitSucceeds(bool succeeds);

    bool IsInitialized() const { return initialized_; }
    // `done` runs on the next frame, after the outcome is known (IsInitialized tells it).
    void Init(std::function<void()> done);
    void ActivateApp();
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const nlohmann::json& parameters = nlohmann::json::object());
    // The ad settings' data-processing options (an empty list: none).
    void SetDataProcessingOptions(const std::vector<std::string>& options);

private:
    bool initialized_ = false;
};

}  // namespace sdk
