// The analytics stand-in: what it writes for each call, the once-per-device events, the automatic
// app events across runs, and the same lines reaching the collector when it has a server address.
#include "sdk/SdkWorld.h"

#include "support/Collector.h"

#include "engine/scene/Scene.h"

using sdk::AnalyticsSdk;
using sdk::EventLog;

namespace {

class AnalyticsSdkTest : public SdkWorld {
protected:
    // A run of the app as the SDK sees it: start, the automatic events, and (unless it crashes) the quit.
    void Run(bool quits) {
        // Each call of Run takes the instance afresh, because the Reset at the end of the run
        // before has ended the old one.
        auto& bi = AnalyticsSdk::Instance();
        bi.Start("test-app", "");
        bi.EnableAutoTrack(sdk::kAutoAppStart | sdk::kAutoAppEnd | sdk::kAutoAppCrash | sdk::kAutoAppInstall);
        // Called in each run, yet the expected lists hold first_event for the first run alone: the
        // SDK has to remember across runs that it was sent.
        bi.TrackFirst("first_event");
        // The quit broadcast is what leads to "#app_end". A run without it leaves no end mark, and
        // the next start reports that as "#app_crash".
        if (quits) engine::Scene::BroadcastQuit();
        AnalyticsSdk::Reset();
    }
};

TEST_F(AnalyticsSdkTest, EventsCarryTheSuperPropertiesUnderTheirOwnAndUserPropertiesAreLoggedAsSuch) {
    auto& bi = AnalyticsSdk::Instance();
    bi.Start("test-app", "");
    bi.SetSuperProperties({{"group_id", "A"}, {"app_version", "1.0.0"}});
    // A second call adds to the super properties and does not replace them: group_id from the
    // first call is still on the event below.
    bi.SetSuperProperties({{"#gaid", "g-1"}});
    bi.UserSet({{"group_id", "A"}});
    // The event's own app_version "own" wins over the super property "1.0.0".
    bi.Track("stage_end", {{"id", 3}, {"app_version", "own"}});

    auto events = EventLog::Instance().RecentOf(AnalyticsSdk::kSdkName);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "#sdk_start");
    EXPECT_EQ(events[1].name, "#user_set");
    EXPECT_EQ(events[1].properties, (nlohmann::json{{"group_id", "A"}}));
    EXPECT_EQ(events[2].name, "stage_end");
    EXPECT_EQ(events[2].properties,
              (nlohmann::json{{"id", 3}, {"group_id", "A"}, {"app_version", "own"}, {"#gaid", "g-1"}}));
    // No frame has run, so the simulated clock still stands at the time SetUp gave it.
    EXPECT_EQ(events[2].time, "2026-01-05 09:00:00.000");
}

TEST_F(AnalyticsSdkTest, InstallAndFirstEventsComeOncePerDeviceAndACrashedRunIsReportedAtTheNextStart) {
    Run(/*quits=*/true);
    EXPECT_EQ(NamesOf(AnalyticsSdk::kSdkName),
              (std::vector<std::string>{"#sdk_start", "#app_install", "#app_start", "first_event", "#app_end"}));

    // Cleared between runs so that each list below holds the lines of one run.
    EventLog::Instance().ClearRecent();
    Run(/*quits=*/false);  // killed: no end
    EXPECT_EQ(NamesOf(AnalyticsSdk::kSdkName), (std::vector<std::string>{"#sdk_start", "#app_start"}));

    EventLog::Instance().ClearRecent();
    Run(/*quits=*/true);
    EXPECT_EQ(NamesOf(AnalyticsSdk::kSdkName),
              (std::vector<std::string>{"#sdk_start", "#app_crash", "#app_start", "#app_end"}));
}

TEST_F(AnalyticsSdkTest, WithAServerAddressTheLoggedLinesReachTheCollectorAsTheyAreWritten) {
    Collector collector;
    ASSERT_TRUE(collector.started());
    // The start line and nine taps make ten lines: two batches of four, and two lines left over
    // that go only after the half second has passed. That is why the wait below runs frames.
    AnalyticsSdk::SetUploadTuning({.batchEvents = 4, .batchSeconds = 0.5});
    auto& bi = AnalyticsSdk::Instance();
    bi.Start("test-app", collector.Url());
    for (int i = 0; i < 9; ++i) bi.Track("tap", {{"id", i}});
    ASSERT_TRUE(collector.WaitFor([](const auto& got) { return got.size() == 10; }, [this] { Frames(1); }));

    auto logged = EventLog::ReadFile(data_ / EventLog::kFileName);
    auto got = collector.Received();
    ASSERT_EQ(logged.size(), got.size());
    for (size_t i = 0; i < got.size(); ++i) {
        // The upload adds batch_id, which the log line does not have, so it is taken off before
        // the two are compared.
        got[i].erase("batch_id");
        EXPECT_EQ(got[i], logged[i].ToJson()) << "line " << i;
    }
}

TEST_F(AnalyticsSdkTest, AServerAddressOverriddenWithOffSendsNothingAndQueuesNothing) {
    // The override wins over the address given to Start. With "off" the uploader stays closed, no
    // outbox folder is made, and the start line records uploads as false.
    AnalyticsSdk::SetServerUrlOverride("off");
    auto& bi = AnalyticsSdk::Instance();
    bi.Start("test-app", "http://127.0.0.1:9/never");
    bi.Track("tap");
    EXPECT_FALSE(bi.Uploader().IsOpen());
    EXPECT_FALSE(std::filesystem::exists(data_ / AnalyticsSdk::kOutboxFolder));
    EXPECT_EQ(EventLog::Instance().RecentOf(AnalyticsSdk::kSdkName, "#sdk_start").at(0).properties["uploads"], false);
}

}  // namespace
