// The game binary under a file-size limit (ulimit -f), a full disk as any user can make one: a
// write past the limit fails instead of killing the game, the store says it cannot save, and the
// saved game is left as it was.
#include "support/JsonFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int status = -1;
    std::string output;  // stdout and stderr
};

// Runs the game with `args`, under a file-size limit of `limitBytes` when it is not zero.
GameRun RunGame(const std::vector<std::string>& args, rlim_t limitBytes = 0) {
    const char* bin = std::getenv("COINPUSHER_BIN_DIR");
    std::vector<std::string> argv = {std::string(bin ? bin : ".") + "/coinpusher"};
    argv.insert(argv.end(), args.begin(), args.end());
    int out[2];
    if (pipe(out) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        dup2(out[1], 2);
        close(out[0]);
        close(out[1]);
        if (limitBytes > 0) {
            rlimit limit{limitBytes, limitBytes};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        std::vector<char*> raw;
        for (auto& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        execv(raw[0], raw.data());
        _exit(127);
    }
    close(out[1]);
    GameRun run;
    char buf[4096];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) run.output.append(buf, static_cast<size_t>(n));
    close(out[0]);
    waitpid(pid, &run.status, 0);
    return run;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(FileSizeLimit, AWritePastTheLimitFailsInsteadOfKillingTheGameAndTheSaveStaysWhole) {
    ASSERT_NE(std::getenv("COINPUSHER_BIN_DIR"), nullptr) << "COINPUSHER_BIN_DIR is set by CTest";
    TempDir dir;
    const std::string data = (dir / "data").string();
    auto script = [&](const char* name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    };
    const std::vector<std::string> common = {"--headless", "--data-dir", data, "--seed", "4", "--config-url", "none"};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = common;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };

    GameRun first = RunGame(with({"--script", script("save.txt", "frames 2\nreward Gold 1234\nquit\n")}));
    ASSERT_EQ(first.status, 0) << first.output;
    const std::string saved = ReadBytes(dir / "data/prefs.db");

    // Smaller than the store's shared memory, let alone its log: nothing of the store can grow.
    GameRun limited = RunGame(with({"--script", script("limited.txt", "advance 1\nreward Gold 5\npause\nresume\nadvance 1\n")}),
                          4096);
    EXPECT_FALSE(WIFSIGNALED(limited.status)) << "killed by signal " << WTERMSIG(limited.status) << "\n" << limited.output;
    EXPECT_TRUE(WIFEXITED(limited.status) && WEXITSTATUS(limited.status) == 0) << limited.output;
    EXPECT_NE(limited.output.find("cannot be written"), std::string::npos) << limited.output;
    EXPECT_EQ(limited.output.find("damaged"), std::string::npos) << limited.output;
    EXPECT_TRUE(ReadBytes(dir / "data/prefs.db") == saved) << "prefs.db changed";

    GameRun after = RunGame(with({"--script", script("dump.txt", "frames 2\ndump " + (dir / "after.json").string() + "\n")}));
    ASSERT_EQ(after.status, 0) << after.output;
    EXPECT_EQ(support::ReadJson(dir / "after.json")["player"]["Gold"], 1234);
}

}  // namespace
