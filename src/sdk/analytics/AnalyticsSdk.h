#pragma once
// Stand-in for the analytics SDK the game reports play and advert events to. It records every
// call in the event log (sdk "analytics") with the game's local clock and, when it was started
// with a server address, uploads the same lines to that collector (EventUploader).
//
//   auto& bi = sdk::AnalyticsSdk::Instance();
//   bi.Start(appId, serverUrl);
//   bi.SetSuperProperties({{"group_id", "A"}});            // merged into every later event
//   bi.EnableAutoTrack(sdk::kAutoAppStart | sdk::kAutoAppInstall);
//   bi.Track("stage_end", {{"id", 3}});
//
// What lands in the log:
//   - Track(name, props): an event `name` with the super properties, then `props` over them;
//   - TrackFirst(name): the same, once per device (remembered in the preferences store);
//   - UserSet(props): "#user_set" with the properties;
//   - the automatic app events switched on by EnableAutoTrack: "#app_install" (once per device),
//     "#app_start" (at the switch), "#app_end" (at quit), "#app_crash" (at the next start after a
//     run that never reached its end).
// The SDK runs a hidden scene object ("AnalyticsSdk") that ticks the uploader every frame and
// forces the log to the disk when the app goes to the background or quits.
#include "sdk/analytics/EventUploader.h"
#include "sdk/core/SdkSingleton.h"

#include "engine/scene/GameObject.h"

#include <nlohmann/json.hpp>

#include <string>

namespace sdk {

enum AnalyticsAutoTrack : int {
    kAutoAppStart = 1,
    kAutoAppEnd = 2,
    kAutoAppCrash = 16,
    kAutoAppInstall = 32,
};

class AnalyticsSdk : public SdkSingleton<AnalyticsSdk> {
public:
    static constexpr const char* kSdkName = "analytics";
    static constexpr const char* kOutboxFolder = "analytics-outbox";
    static constexpr const char* kRunnerName = "AnalyticsSdk";

    // Drops the instance and its scene object; the upload queue stays on disk for the next start.
    static void Reset();

    // Process-wide settings, kept across Reset: where events go instead of the started server
    // address (the app's --collector-url; "off" sends nothing), and the upload tuning (tests).
    static void SetServerUrlOverride(std::string url);
    static void SetUploadTuning(const EventUploaderDef& tuning);

    // Starts the SDK: the outbox sits beside the event log (none when the log has no folder).
    void Start(const std::string& appId, const std::string& serverUrl);
    bool IsStarted() const { return started_; }
    const std::string& ServerUrl() const { return serverUrl_; }

    void SetSuperProperties(const nlohmann::json& properties);
    const nlohmann::json& SuperProperties() const { return super_; }
    void UserSet(const nlohmann::json& properties);
    void EnableAutoTrack(int flags);
    void Track(const std::string& name, const nlohmann::json& properties = nlohmann::json::object());
    void TrackFirst(const std::string& name, const nlohmann::json& properties = nlohmann::json::object());

    EventUploader& Uploader() { return uploader_; }

    // ---- called by the SDK's scene object ----
    void OnFrame(double seconds);
    void OnBackground();
    void OnQuit();

private:
    void Record(const std::string& name, nlohmann::json properties);

    bool started_ = false;
    std::string appId_;
    std::string serverUrl_;
    int autoTrack_ = 0;
    nlohmann::json super_ = nlohmann::json::object();
    EventUploader uploader_;
    engine::ObjectRef runner_;
};

}  // namespace sdk
