// The configuration server's answer reaching the game across restarts, through the real server.
#include "app/Harness.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/WebRequest.h"
#include "game/analytics/StatisticsManager.h"
#include "support/AnalyticsEvents.h"
#include "game/config/ConfigCipher.h"
#include "game/config/ConfigManager.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/MainController.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Each test enciphers an answer, writes it to a file for a real server process to serve, and boots
// a game on that server's address. The boots of a test share one data folder, so what one run
// stores is there for the next.
class ConfigRefreshTest : public ::testing::Test {
protected:
    TempDir dir;

    // Taken from the configuration source instead of being repeated here, so the answers follow a
    // change of key.
    std::string AnswerKey() const {
        json source = json::parse(configtest::ReadFile(std::filesystem::path(COINPUSHER_SOURCE_DIR) /
                                                       "assets/Config/config_source.json"));
        return source["libs"]["data_eye"]["info_pkey"].get<std::string>();
    }
    std::string Answer(const std::string& plain) const {
        // Only the value of "data" is enciphered; the JSON object around it stays plain.
        return json{{"data", *ConfigCipher::EncryptServer(plain, AnswerKey())}}.dump();
    }
    std::filesystem::path WriteAnswer(const std::string& name, const std::string& bytes) {
        auto file = dir / name;
        configtest::WriteFile(file, bytes);
        return file;
    }
    std::unique_ptr<Harness> Boot(const std::string& url) {
        HarnessOptions o;
        o.dataDir = dir / "data";
        o.clockStart = engine::DateTime::FromParts(2026, 2, 1, 12, 0, 0);
        o.configUrl = url;
        auto game = std::make_unique<Harness>(o);
        // EXPECT rather than ASSERT, because a function that returns a value cannot use the ASSERT
        // macros.
        EXPECT_TRUE(game->Boot()) << game->Error();
        return game;
    }
    // Frames until the start-up's server check has ended (the loading screen waits for the same).
    static void RunUntilChecked(Harness& game) {
        // At most 600 rounds of up to 0.05 s waiting, about 30 s. The wait lets the request finish
        // in real time, and the frame after it lets the game act on the result.
        for (int i = 0; i < 600 && !MainController::InitOk; ++i) {
            engine::WebRequest::WaitIdleForTests(0.05);
            game.Frames(1);
        }
        EXPECT_TRUE(MainController::InitOk);
    }
    static std::string Group() {
        // Gives "none" both without a player record and for a player who has no group yet.
        GameData* data = GameDataManager::Instance().UserData();
        return data && data->GroupId ? *data->GroupId : std::string("none");
    }
    // A local address where no server is expected to listen, so the check fails without leaving
    // the machine.
    static std::string DeadUrl() { return "http://127.0.0.1:9/config?package={0}"; }
};

}  // namespace

TEST_F(ConfigRefreshTest, TheServedGroupAppliesAndTheCachedAnswerStillAppliesWithTheServerDown) {
    {
        configtest::ConfigServer server(
            {"--answer", WriteAnswer("b.json", Answer("{\"extends\":{\"ab_group\":\"B\",\"open_bi\":1}}")).string()});
        ASSERT_TRUE(server.started());
        auto game = Boot(server.Url());
        RunUntilChecked(*game);
        EXPECT_EQ(Group(), "B");
        EXPECT_TRUE(ConfigManager::Instance().ServerConfigOk());
        // Another group chosen meanwhile (the random draw of a later start, say) ...
        GameDataManager::Instance().UserData()->GroupId = "A";
        game->Quit();
    }
    // ... the cached answer puts it back, with no server to ask.
    auto game = Boot(DeadUrl());
    // Checked after a single frame, before waiting for the server check, so the cached answer must
    // apply during start-up.
    game->Frames(1);
    EXPECT_EQ(Group(), "B");
    RunUntilChecked(*game);
    // The failed check is reported as such, yet it does not undo the group from the cache.
    EXPECT_FALSE(ConfigManager::Instance().ServerConfigOk());
    EXPECT_EQ(Group(), "B");
}

TEST_F(ConfigRefreshTest, TheServedReportingSwitchIsStoredAndHoldsBackEveryEventWhileOff) {
    // Sends an event and tells whether it reached the SDK. It compares counts because earlier
    // probes may have been logged already.
    auto probe = [] {
        const int before = analyticstest::Count("probe");
        StatisticsManager::Instance().SendEvent("probe");
        return analyticstest::Count("probe") > before;
    };
    {
        configtest::ConfigServer server({"--answer", WriteAnswer("off.json", Answer("{\"extends\":{\"open_bi\":0}}")).string()});
        ASSERT_TRUE(server.started());
        auto game = Boot(server.Url());
        EXPECT_TRUE(probe()) << "reporting is on until the server says otherwise";
        RunUntilChecked(*game);
        // The default of -1 tells a switch that was never stored from one stored as 0.
        EXPECT_EQ(engine::PrefsStore::Instance().GetInt("open_bi", -1), 0);
        EXPECT_FALSE(probe());
        game->Quit();
    }
    {
        // Stored: off from the start of the next run, with no server to ask.
        auto game = Boot(DeadUrl());
        // Asked straight after booting, without waiting for the check, so only the stored value
        // can be holding the event back.
        EXPECT_FALSE(probe());
        game->Quit();
    }
    // Being switched off does not stop the server check, so a later answer can turn reporting on
    // again.
    configtest::ConfigServer server({"--answer", WriteAnswer("on.json", Answer("{\"extends\":{\"open_bi\":1}}")).string()});
    ASSERT_TRUE(server.started());
    auto game = Boot(server.Url());
    RunUntilChecked(*game);
    EXPECT_EQ(engine::PrefsStore::Instance().GetInt("open_bi", -1), 1);
    EXPECT_TRUE(probe());
}

TEST_F(ConfigRefreshTest, BadAnswersChangeNothingAndTheLoadingStillEnds) {
    // Valid apart from its size: 400 KiB of padding beside a group that must not be applied.
    const std::string huge = "{\"extends\":{\"ab_group\":\"B\",\"pad\":\"" + std::string(400 * 1024, 'x') + "\"}}";
    std::string good = Answer("{\"extends\":{\"ab_group\":\"B\"}}");
    // Its 190000 brackets take less than half the room of the padding above, so this case is about
    // depth rather than size.
    const std::string deep = "{\"extends\":{\"ab_group\":\"B\",\"x\":" + std::string(95000, '[') + std::string(95000, ']') + "}}";
    struct Case {
        const char* name;
        std::string bytes;
    };
    for (const Case& c : std::vector<Case>{{"malformed", "{\"data\": 12"},
                                           {"truncated", good.substr(0, good.size() / 2)},
                                           {"oversized", Answer(huge)},
                                           {"nested 95000 deep", Answer(deep)},
                                           {"not enciphered", "{\"data\":\"{\\\"extends\\\":{\\\"ab_group\\\":\\\"B\\\"}}\"}"}}) {
        SCOPED_TRACE(c.name);
        // A fresh install for each case, so that no group or cached answer of the case before can
        // affect the result.
        std::filesystem::remove_all(dir / "data");
        configtest::ConfigServer server({"--answer", WriteAnswer(c.name, c.bytes).string()});
        ASSERT_TRUE(server.started());
        auto game = Boot(server.Url());
        RunUntilChecked(*game);
        EXPECT_FALSE(ConfigManager::Instance().ServerConfigOk());
        // Compared with "none" and not with "B", since the random draw may itself come out as the
        // group in the answer.
        EXPECT_NE(Group(), "none");  // the random group: the answer changed nothing
        // Nothing may be stored under this key either, or a bad answer could still reach later
        // starts.
        EXPECT_FALSE(engine::PrefsStore::Instance().HasKey("config_l"));
        game->Advance(1.0);
        EXPECT_TRUE(game->IsRunning());
        game->Quit();
    }
}
