/*
 * Records analytics events: each is stamped by the shared event log, queued for upload and then
 * written to that log. Start opens the uploader if there is an address and the log is open, and
 * creates a hidden scene object that passes frames, pauses and the quit back to the SDK. Track
 * adds the super properties before recording. Some state sits in the device's preferences, so that
 * one launch can tell how the last one ended and which events were already sent as first.
 */
#include "sdk/analytics/AnalyticsSdk.h"

#include "sdk/core/EventLog.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PrefsStore.h"
#include "engine/scene/Component.h"


namespace sdk {

namespace {

constexpr const char* kOff = "off";
// The SDK's own keys in the device's preferences.
constexpr const char* kInstalledKey = "sdk_analytics_installed";
// Holds 1 from EnableAutoTrack until OnQuit writes 0. A 1 found at the next launch means that the
// last session did not reach OnQuit.
constexpr const char* kSessionOpenKey = "sdk_analytics_session_open";
constexpr const char* kFirstKeyPrefix = "sdk_analytics_first_";

// Kept outside the SDK instance, so both values can be set before Start and outlast Reset.
struct Settings {
    std::string serverUrlOverride;
    EventUploaderDef tuning;
};

Settings& S() {
    static Settings settings;
    return settings;
}

// The SDK's hidden scene object: the frame tick, the background and the quit. Its destruction is
// deferred, so it may outlive the SDK by a frame: it never makes a new one.
class AnalyticsSdkRunner : public engine::Component {
    ENGINE_COMPONENT(AnalyticsSdkRunner)
public:
    AnalyticsSdk* sdk = nullptr;  // cleared when its SDK goes

    void Update() override {
        if (sdk) sdk->OnFrame(engine::Time::unscaledDeltaTime);
    }
    void OnApplicationPause(bool paused) override {
        if (paused && sdk) sdk->OnBackground();
    }
    // An ad takes the focus too: only the disk is brought up to date, no batch is cut short.
    void OnApplicationFocus(bool hasFocus) override {
        if (!hasFocus) EventLog::Instance().Sync();
    }
    void OnApplicationQuit() override {
        if (sdk) sdk->OnQuit();
    }
};

AnalyticsSdkRunner* RunnerOf(const engine::ObjectRef& ref) {
    engine::GameObject* object = ref.Get();
    return object ? object->GetComponent<AnalyticsSdkRunner>() : nullptr;
}

}  // namespace

void AnalyticsSdk::Reset() {
    if (!HasInstance()) return;
    if (auto* runner = RunnerOf(Instance().runner_)) {
        // Cut off before the SDK is freed, so a callback that still reaches the runner finds null
        // and does nothing.
        runner->sdk = nullptr;
        engine::GameObject::Destroy(runner->gameObject());
    }
    SdkSingleton::Reset();
}

void AnalyticsSdk::SetServerUrlOverride(std::string url) { S().serverUrlOverride = std::move(url); }

void AnalyticsSdk::SetUploadTuning(const EventUploaderDef& tuning) { S().tuning = tuning; }

void AnalyticsSdk::Start(const std::string& appId, const std::string& serverUrl) {
    if (started_) {
        engine::Log::Warn("analytics SDK: started twice; the first start stands");
        return;
    }
    started_ = true;
    appId_ = appId;
    serverUrl_ = S().serverUrlOverride.empty() ? serverUrl : S().serverUrlOverride;
    // Applies to the override and to the caller's address alike. With "off" the uploader is not
    // opened, while Record still writes to the log.
    if (serverUrl_ == kOff) serverUrl_.clear();
    const auto& log = EventLog::Instance();
    if (!serverUrl_.empty() && log.IsOpen()) {
        EventUploaderDef def = S().tuning;
        // The address and app id from Start replace whatever the tuning holds in these fields.
        def.url = serverUrl_;
        def.appId = appId_;
        // Hands the uploader's highest sequence number to the log before the first event below is
        // stamped.
        if (uploader_.Open(log.Folder() / kOutboxFolder, def)) EventLog::Instance().SeqAbove(uploader_.HighestSeq());
    }
    // Goes straight to Record, as UserSet does, so super properties are not added.
    Record("#sdk_start", {{"app_id", appId_}, {"uploads", uploader_.IsOpen()}});
    engine::GameObject* runner = engine::GameObject::Create(kRunnerName);
    runner->AddComponent<AnalyticsSdkRunner>()->sdk = this;
    runner->DontDestroyOnLoad();
    runner_ = runner;
}

void AnalyticsSdk::SetSuperProperties(const nlohmann::json& properties) {
    if (!properties.is_object()) return;
    // Keys given again are replaced and the others stay, so repeated calls add up.
    super_.update(properties);
}

void AnalyticsSdk::UserSet(const nlohmann::json& properties) { Record("#user_set", properties); }

void AnalyticsSdk::EnableAutoTrack(int flags) {
    autoTrack_ = flags;
    auto& prefs = engine::PrefsStore::Instance();
    // Has to read the flag before the end of this method sets it, or each launch would look like a
    // crash.
    if ((flags & kAutoAppCrash) && prefs.GetInt(kSessionOpenKey) != 0) Track("#app_crash");
    if ((flags & kAutoAppInstall) && !prefs.HasKey(kInstalledKey)) {
        prefs.SetInt(kInstalledKey, 1);
        Track("#app_install");
    }
    if (flags & kAutoAppStart) Track("#app_start");
    // Written whatever the flags are, so a later launch that does track crashes can rely on it.
    prefs.SetInt(kSessionOpenKey, 1);
}

void AnalyticsSdk::Track(const std::string& name, const nlohmann::json& properties) {
    nlohmann::json merged = super_;
    // The event's own values win: a super property level 1 and an event property level 2 give 2.
    if (properties.is_object()) merged.update(properties);
    Record(name, std::move(merged));
}

void AnalyticsSdk::TrackFirst(const std::string& name, const nlohmann::json& properties) {
    auto& prefs = engine::PrefsStore::Instance();
    // Only the name counts, so a later call with other properties is still dropped, even after a
    // restart.
    const std::string key = kFirstKeyPrefix + name;
    if (prefs.HasKey(key)) return;
    prefs.SetInt(key, 1);
    Track(name, properties);
}

void AnalyticsSdk::Record(const std::string& name, nlohmann::json properties) {
    // Queued before it is logged: a kill in between can only leave an event sent but not logged.
    auto& log = EventLog::Instance();
    // Stamped once, so the queued and the logged copy are the same event. The move into the log
    // comes last because ToJson still needs it.
    LoggedEvent event = log.Stamp(kSdkName, name, std::move(properties));
    uploader_.Enqueue(event.ToJson());
    log.Write(std::move(event));
}

void AnalyticsSdk::OnFrame(double seconds) { uploader_.Tick(seconds); }

void AnalyticsSdk::OnBackground() {
    uploader_.SealPending();
    EventLog::Instance().Sync();
}

void AnalyticsSdk::OnQuit() {
    // Recorded before OnBackground, so that the closing event is queued when the pending batch is
    // sealed.
    if (autoTrack_ & kAutoAppEnd) Track("#app_end");
    engine::PrefsStore::Instance().SetInt(kSessionOpenKey, 0);
    OnBackground();
}

}  // namespace sdk
