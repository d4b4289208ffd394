// Runs of the game as a player plays it, read back from what they leave behind: the event log in
// the data folder, and the collector the analytics events are uploaded to (running throughout,
// stopped for a while, or outliving a killed game).
#include "AnalyticsWorld.h"

#include "game/ads/TAdSystem.h"
#include "game/rewards/UIUtil.h"
#include "game/ui/UIManager.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "support/ChildProcess.h"
#include "support/Collector.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

using sdk::LoggedEvent;

// The game's own events of a log (the SDK's "#..." lines left out).
std::vector<LoggedEvent> GameEvents(const std::vector<LoggedEvent>& log) {
    std::vector<LoggedEvent> events;
    for (const auto& e : log)
        if (e.sdk == sdk::AnalyticsSdk::kSdkName && e.name.rfind('#', 0) != 0) events.push_back(e);
    return events;
}

// True when `expected` appears in `names` in this order (other events may come between).
testing::AssertionResult InOrder(const std::vector<std::string>& names, const std::vector<std::string>& expected) {
    size_t at = 0;
    for (const auto& name : names)
        if (at < expected.size() && name == expected[at]) ++at;
    if (at == expected.size()) return testing::AssertionSuccess();
    std::string all;
    for (const auto& n : names) all += n + " ";
    return testing::AssertionFailure() << "missing \"" << expected[at] << "\" (event " << at + 1 << " of the expected) in: " << all;
}

class EventRunTest : public AnalyticsWorld {
protected:
    void TearDown() override {
        AnalyticsWorld::TearDown();
        sdk::AnalyticsSdk::SetUploadTuning({});
    }

    // The game's options with uploads to `collector`, in quick batches and waits so a test's game
    // time delivers them.
    HarnessOptions UploadingTo(const Collector& collector) const {
        sdk::AnalyticsSdk::SetUploadTuning({.batchEvents = 8, .batchSeconds = 1.0, .firstRetrySeconds = 0.5, .maxRetrySeconds = 4.0});
        HarnessOptions o = Options();
        o.collectorUrl = collector.Url();
        return o;
    }

    void Tap(int times) {
        for (int i = 0; i < times; ++i) {
            ASSERT_TRUE(game->Tap(0.5f, 0.55f)) << game->Error();
            game->Advance(0.3);
        }
    }

    // The cash popup with 3.01, its video claimed and watched.
    void ClaimCashWithAVideo() {
        UIUtil::ShowRewardUI(Reward::Cash, 301, TOpenBy::GamePlay, 0, {}, false);
        game->Advance(1.1);
        ASSERT_TRUE(game->Press("MainController/PopupLayerParent/UI_GetCash/Main/ClaimButton")) << game->Error();
        ASSERT_TRUE(AdOnScreen());
        RunAdToItsEnd();
        game->Advance(2.5);
    }

    // A little of everything that reports: taps, a popup and its video, a video closed early, an interstitial.
    void Play() {
        game->Advance(1.0);  // the game run takes taps a second after it starts
        const int tokens = Player().TotalTokenUse;
        Tap(10);
        ASSERT_EQ(Player().TotalTokenUse, tokens + 10);
        ClaimCashWithAVideo();
        ASSERT_TRUE(game->AdAnswer("closed"));
        game->Advance(1.5);
        ADUtil::PlayRV(nullptr, "获得更多钥匙", TAdSystem::game, "UI_GetKey", nullptr, false);
        RunAdToItsEnd();
        ASSERT_TRUE(game->AdAnswer("watched"));
        game->Advance(1.5);
        ADUtil::PlayIV(nullptr, "离开3宝箱", TAdSystem::box3, "UI_ThreeBox", nullptr, false);  // the first is skipped
        game->Advance(16.0);
        ADUtil::PlayIV(nullptr, "离开3宝箱", TAdSystem::box3, "UI_ThreeBox", nullptr, false);
        ASSERT_TRUE(AdOnScreen()) << "the second interstitial request shows one";
        RunAdToItsEnd();
        game->Advance(1.0);
    }

    // Every analytics line on disk (all runs) arrived at the collector exactly once.
    void ExpectEachArrivedOnce(const Collector& collector) {
        std::map<int64_t, int> arrived;
        for (auto& e : collector.Received()) ++arrived[e["seq"].get<int64_t>()];
        int logged = 0;
        for (const auto& e : LogOnDisk()) {
            if (e.sdk != sdk::AnalyticsSdk::kSdkName) continue;
            ++logged;
            EXPECT_EQ(arrived[e.seq], 1) << e.name << " (seq " << e.seq << ")";
        }
        for (auto& [seq, times] : arrived) EXPECT_EQ(times, 1) << "seq " << seq;
        EXPECT_GT(logged, 20) << "a run reports more than that";
    }
    // Runs frames until every analytics line on disk has arrived (or 30 s of real time).
    bool WaitForAll(const Collector& collector) {
        return collector.WaitFor(
            [this](const auto& got) {
                size_t logged = 0;
                for (const auto& e : LogOnDisk()) logged += e.sdk == sdk::AnalyticsSdk::kSdkName;
                return got.size() >= logged;
            },
            [this] { game->Frames(10); }, 30.0);
    }
};

TEST_F(EventRunTest, APlayedRunLeavesItsEventsInOrderEachWithThePlayersTotals) {
    Boot();
    Play();
    Restart();

    const auto events = GameEvents(LogOnDisk());
    std::vector<std::string> names;
    for (const auto& e : events) names.push_back(e.name);
    EXPECT_TRUE(InOrder(names, {
        "first_event", "open", "packb", "packc",                          // start-up and the end of loading
        "guide", "stage_end",                                            // the first and the tenth token
        "ad_inventory", "save_money", "ad_impression", "ad_imp", "ad_close",  // the popup's video
        "ad_inventory", "ad_impression", "ad_imp", "ad_close",           // the video closed early
        "ad_inventory", "ad_impression", "ad_imp", "ad_close",           // the interstitial
        "open", "packc",                                                 // the restart
    }));
    EXPECT_EQ(std::count(names.begin(), names.end(), "first_event"), 1) << "once per device";
    EXPECT_EQ(std::count(names.begin(), names.end(), "packb"), 1) << "once per install";

    std::vector<std::pair<int, int>> paid;  // total_rv, total_iv of each ad_imp
    for (const auto& e : events) {
        if (e.name == StatisticsManager::kFirstEvent) continue;  // sent without properties
        for (const char* total : kTotals) EXPECT_TRUE(e.properties.contains(total)) << e.name << " lacks " << total;
        if (e.name == "ad_imp") paid.emplace_back(e.properties["total_rv"], e.properties["total_iv"]);
    }
    EXPECT_EQ(paid, (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {2, 1}}));
    for (size_t i = 1; i < events.size(); ++i) {
        EXPECT_LT(events[i - 1].seq, events[i].seq);
        EXPECT_LE(events[i - 1].time, events[i].time);
    }
    EXPECT_EQ(Player().WatchAdTimes, 1) << "the closed video paid nothing";
}

TEST_F(EventRunTest, WithTheCollectorRunningEveryEventOfARunArrivesExactlyOnce) {
    Collector collector;
    ASSERT_TRUE(collector.started());
    Boot(UploadingTo(collector));
    Play();
    Restart();  // what the first run left pending goes with the second
    ASSERT_TRUE(WaitForAll(collector));
    ExpectEachArrivedOnce(collector);
}

TEST_F(EventRunTest, EventsQueuedWhileTheCollectorIsDownArriveWhenItIsBackNoneTwice) {
    Collector collector;
    ASSERT_TRUE(collector.started());
    Boot(UploadingTo(collector));
    ASSERT_TRUE(WaitForAll(collector));
    const size_t before = collector.Received().size();

    collector.Stop();
    Play();
    game->Advance(10.0);
    auto& uploader = sdk::AnalyticsSdk::Instance().Uploader();
    EXPECT_GT(uploader.QueuedBatches(), 0);
    EXPECT_GT(uploader.ConsecutiveFailures(), 0);
    EXPECT_EQ(collector.Received().size(), before);

    ASSERT_TRUE(collector.Start());
    ASSERT_TRUE(WaitForAll(collector));
    ExpectEachArrivedOnce(collector);
}

TEST_F(EventRunTest, AKilledGameLosesNoEventItHadWrittenAndTheNextRunSendsThem) {
    Collector collector;
    ASSERT_TRUE(collector.started());
    // A game process that plays on until it is killed in the middle of its run.
    std::ofstream script(dir / "play.txt");
    script << "advance 17\n";
    script << "press MainController/MainLayerParent/UI_CashoutPre/Btn\n";  // the first start's introduction
    for (int i = 0; i < 60; ++i) script << "tap 0.5 0.55\nadvance 0.3\n";
    script << "advance 100000\n";
    script.close();
    const std::vector<std::string> args{configtest::BinPath("coinpusher").string(), "--headless", "--data-dir",
                                        DataDir().string(), "--seed", "5", "--clock", "2026-03-02 10:00:00",
                                        "--lang", "en-US", "--config-url", "none",
                                        "--collector-url", collector.Url(), "--script", (dir / "play.txt").string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    ASSERT_EQ(posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&quiet);

    // Killed once it has reported its fifth game.
    auto games = [this] {
        int n = 0;
        for (const auto& e : sdk::EventLog::ReadFolder(DataDir())) n += e.name == "stage_end";
        return n;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (games() < 5 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before it was killed";
    const auto written = LogOnDisk();
    ASSERT_GE(games(), 5);

    // The next run on the same folder sends what the killed one left queued.
    game = std::make_unique<Harness>(UploadingTo(collector));
    ASSERT_TRUE(game->Boot()) << game->Error();
    ASSERT_TRUE(WaitForAll(collector));
    ExpectEachArrivedOnce(collector);
    std::map<int64_t, int> arrived;
    for (auto& e : collector.Received()) ++arrived[e["seq"].get<int64_t>()];
    for (const auto& e : written) {
        if (e.sdk == sdk::AnalyticsSdk::kSdkName) {
            EXPECT_EQ(arrived[e.seq], 1) << "killed run's " << e.name;
        }
    }
}

}  // namespace
