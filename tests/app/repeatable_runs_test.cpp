// A seeded script run by eight game processes at once, all asking the same configuration server:
// however the machine's load delays the server's answer, each run ends in the same state, byte
// for byte. A seeded bot run ends the same wherever the heap puts the game's objects.
#include "support/ChildProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string AnswerKey() {
    auto source = nlohmann::json::parse(
        configtest::ReadFile(fs::path(COINPUSHER_SOURCE_DIR) / "assets/Config/config_source.json"));
    return source["libs"]["data_eye"]["info_pkey"].get<std::string>();
}

// Starts the game with `args` (output dropped) and `extraEnv` added to this process's
// environment; -1 when it could not start.
pid_t Spawn(std::vector<std::string> args, const std::vector<std::string>& extraEnv = {}) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env(extraEnv);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

void ExpectAllSucceed(const std::vector<pid_t>& pids) {
    for (pid_t pid : pids) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a run failed (status " << status << ")";
    }
}

// The state run 0 dumped (dir/runN/dump.json), once every other run is seen to have dumped the
// same bytes.
nlohmann::json ExpectAllEndAsRunZero(const fs::path& dir, size_t runs) {
    const std::string first = configtest::ReadFile(dir / "run0/dump.json");
    for (size_t run = 1; run < runs; ++run)
        EXPECT_TRUE(configtest::ReadFile(dir / ("run" + std::to_string(run)) / "dump.json") == first)
            << "run " << run << " ended in another state than run 0";
    return nlohmann::json::parse(first, nullptr, false);
}

// Taps at spread places between waits, a day turning over, a background and a restart.
std::string Script(const fs::path& dump) {
    std::string s = "advance 2\n";
    for (int i = 0; i < 20; ++i) s += "tap " + std::to_string(0.2 + 0.03 * i) + " 0.55\nadvance 0.3\n";
    s += "clock +86400\npause\nresume\nadvance 2\nrestart\nadvance 2\n";
    for (int i = 0; i < 5; ++i) s += "tap 0.5 0.55\nadvance 0.4\n";
    s += "advance 3\ndump " + dump.string() + "\n";
    return s;
}

TEST(RepeatableRuns, EightConcurrentRunsOfOneSeededScriptEndInTheSameState) {
    configtest::TempDir dir;
    configtest::WriteFile(dir / "answer.json", R"({"extends":{"ab_group":"B","open_bidding":7}})");
    configtest::ConfigServer server({"--plain", (dir / "answer.json").string(), "--key", AnswerKey()});
    ASSERT_TRUE(server.started());

    constexpr int kRuns = 8;
    std::vector<pid_t> pids;
    for (int run = 0; run < kRuns; ++run) {
        const fs::path own = dir / ("run" + std::to_string(run));
        configtest::WriteFile(own / "script.txt", Script(own / "dump.json"));
        std::vector<std::string> args = {configtest::BinPath("coinpusher").string(),
                                         "--headless",
                                         "--data-dir", (own / "data").string(),
                                         "--seed", "20260105",
                                         "--clock", "2026-01-05 09:00:00",
                                         "--config-url", server.Url(),
                                         "--script", (own / "script.txt").string()};
        const pid_t pid = Spawn(args);
        ASSERT_GT(pid, 0);
        pids.push_back(pid);
    }
    ExpectAllSucceed(pids);

    const auto state = ExpectAllEndAsRunZero(dir.path(), kRuns);
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["player"]["GroupId"], "B") << "the served answer applied";
    EXPECT_GT(state["table"].size(), 20u) << "the taps dropped coins";
}

// Three minutes of the player bot (taps, the panels its prizes open, coins pushed off), played
// plainly and three times with the heap's holes moved by a preloaded allocator: all end in the same
// state. Physics contacts, callbacks and registries kept in address order would part them.
TEST(RepeatableRuns, ASeededBotRunEndsTheSameWhereverTheHeapPutsThings) {
    configtest::TempDir dir;
    const std::vector<std::vector<std::string>> layouts = {
        {}, {"LD_PRELOAD=" HEAP_SHUFFLE_LIBRARY, "HEAP_SHUFFLE_SEED=1"},
        {"LD_PRELOAD=" HEAP_SHUFFLE_LIBRARY, "HEAP_SHUFFLE_SEED=977"},
        {"LD_PRELOAD=" HEAP_SHUFFLE_LIBRARY, "HEAP_SHUFFLE_SEED=31"}};
    std::vector<pid_t> pids;
    for (size_t run = 0; run < layouts.size(); ++run) {
        const fs::path own = dir / ("run" + std::to_string(run));
        configtest::WriteFile(own / "script.txt", "play 180\ndump " + (own / "dump.json").string() + "\n");
        const pid_t pid = Spawn({configtest::BinPath("coinpusher").string(), "--headless",
                                 "--data-dir", (own / "data").string(), "--seed", "7",
                                 "--clock", "2026-03-01 10:00:00", "--config-url", "none",
                                 "--script", (own / "script.txt").string()},
                                layouts[run]);
        ASSERT_GT(pid, 0);
        pids.push_back(pid);
    }
    ExpectAllSucceed(pids);

    const auto state = ExpectAllEndAsRunZero(dir.path(), layouts.size());
    ASSERT_TRUE(state.is_object());
    // Counted by the record, not on the table: Virur Oruz, which three minutes may reach, clears it.
    EXPECT_GT(state["player"]["CreatCoinCount"].get<int>(), 100) << "the bot's taps dropped coins";
}

}  // namespace
