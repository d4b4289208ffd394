/*
 * Feeds script text to a booted game and checks what comes back: the return code, the error text,
 * the dumped JSON and the process-wide clock. The in-process tests share one path: a temporary
 * folder, a Harness built from OptionsFor, Boot, then a ScriptRunner whose Run gives 0 for a
 * finished script and 1 for a refused line. Boot must succeed before a script runs, so it is
 * asserted first. The last test sends scripts to the game binary through a shell instead and
 * judges its exit status and printed text.
 */
#include "app/Harness.h"
#include "app/ScriptRunner.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "support/JsonFile.h"
#include "support/RunOptions.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// The clock starts at 23:59:00, one minute before midnight, and the save data goes in a subfolder,
// leaving the top of the folder for scripts and dumps.
HarnessOptions OptionsFor(const TempDir& dir) {
    HarnessOptions o = support::RunOptions(dir / "data", 11);
    o.clockStart = engine::DateTime::FromParts(2026, 3, 1, 23, 59, 0);
    return o;
}

using support::ReadJson;

// Only standard output reaches the pipe, so a caller that wants error text adds 2>&1 to the
// command. If the shell cannot be started, `status` is left as it was; callers begin with -1,
// which fails a check for 0.
std::string RunProcess(const std::string& command, int& status) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    // pclose waits for the command to end and returns its wait status, not the bare exit code: on
    // Linux an exit code of 1 arrives as 256. Callers therefore compare it with 0 alone.
    status = pclose(pipe);
    return out;
}

}  // namespace

// From 23:59:00 on 1 March, two seconds and then 86400 more bring the clock to 23:59:02 on 2 March
// before the first dump. After the restart the clock is set to 10:00:00 on 5 March and half a
// second passes, which is why the final check stops at the minute.
TEST(ScriptRunnerTest, AdvanceClockRestartAndDumpProduceValidJson) {
    TempDir dir;
    Harness harness(OptionsFor(dir));
    ASSERT_TRUE(harness.Boot()) << harness.Error();
    ScriptRunner runner(harness);
    std::ostringstream err;
    std::string script = "# a day goes by\n"
                         "advance 2\n"
                         "clock +86400\n"
                         "frames 2\n"
                         "dump " + (dir / "before.json").string() + "\n"
                         "restart\n"
                         "clock 2026-03-05 10:00:00\n"
                         "advance 0.5   # trailing comment\n"
                         "dump " + (dir / "after.json").string() + "\n"
                         "quit\n";
    ASSERT_EQ(runner.Run(script, "day.txt", err), 0) << err.str();
    // `quit` counts as a successful end: Run returns 0, yet the harness is no longer running.
    EXPECT_FALSE(harness.IsRunning());

    for (const char* name : {"before.json", "after.json"}) {
        nlohmann::json dump = ReadJson(dir / name);
        // A discarded value is the library's mark for text that did not parse; stopping here keeps
        // the checks below from indexing it.
        ASSERT_FALSE(dump.is_discarded()) << name;
        for (const char* section : {"player", "table", "panels", "texts", "prefs"})
            EXPECT_TRUE(dump.contains(section)) << name << " lacks " << section;
        EXPECT_TRUE(dump["prefs"].is_object());
        EXPECT_TRUE(dump["table"].is_array());
    }
    // The clock ran with the simulated frames and kept running across the restart.
    EXPECT_EQ(engine::LocalClock::Now().Format("yyyy-MM-dd HH:mm"), "2026-03-05 10:00");
}

// One booted game serves the whole table, so a refused line must also leave the runner and game
// fit for the next script.
TEST(ScriptRunnerTest, ACommandThatCannotRunStopsTheScriptNamingItsLine) {
    TempDir dir;
    Harness harness(OptionsFor(dir));
    ASSERT_TRUE(harness.Boot());
    ScriptRunner runner(harness);
    struct Case {
        const char* line;
        const char* message;
    };
    // Read after Boot, so the difference at the end covers the scripts alone. With 25 cases, the
    // bound of one second leaves each of them 0.04 s of clock.
    const engine::DateTime clockBefore = engine::LocalClock::Now();
    // Comparisons with nan are false, so a range check written as "below 0 or above 1" would let
    // it through; the nan rows guard against that. 2592000 seconds is 30 days. "+-1e12" is a move
    // backwards of over 31,000 years, which would land before year 1.
    for (const Case& c : std::vector<Case>{{"advance soon", "advance needs"},
                                           {"advance -1", "from 0 to 2592000"},
                                           {"advance inf", "from 0 to 2592000"},
                                           {"advance nan", "from 0 to 2592000"},
                                           {"advance 1e12", "from 0 to 2592000"},
                                           {"clock tomorrow", "usage: clock"},
                                           {"clock 2026-13-01 00:00:00", "clock needs"},
                                           {"clock +nan", "cannot move by nan"},
                                           {"clock +inf", "cannot move by inf"},
                                           {"clock +1e30", "between 0001-01-01 00:00:00 and 9998-12-31 23:59:59"},
                                           {"clock +-1e12", "cannot move"},
                                           {"clock 9999-12-31 23:59:59", "the clock must lie between"},
                                           {"tap 1.5 0.2", "within 0..1"},
                                           {"tap nan nan", "within 0..1"},
                                           {"tap 0.5 nan", "within 0..1"},
                                           {"spawn Coin 1 nan 0.5", "spawn place"},
                                           {"spawn Coin 1 0.5 1.3", "spawn place"},
                                           {"drag 0.1 0.1 0.9 0.9", "usage: drag"},
                                           {"drag 0.1 nan 0.9 0.9 1", "within 0..1"},
                                           {"drag 0.1 0.1 1.5 0.9 1", "within 0..1"},
                                           {"drag 0.1 0.1 0.9 0.9 inf", "from 0 to 600 seconds"},
                                           {"press UIRoot/NoSuchPanel/Button", "no UI element"},
                                           {"focus maybe", "usage: focus"},
                                           {"ad sometimes", "watched, closed or nofill"},
                                           {"jump 3", "unknown command 'jump'"}}) {
        // A fresh stream for each case, so a message left by an earlier one cannot satisfy the
        // search.
        std::ostringstream err;
        std::string script = std::string("frames 1\n\n") + c.line + "\nframes 1\n";
        EXPECT_EQ(runner.Run(script, "bad.txt", err), 1) << c.line;
        EXPECT_NE(err.str().find("bad.txt:3:"), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
    // Only the good "frames 1" lines ran: a refused command moves no clock.
    EXPECT_LT(engine::LocalClock::Now().SecondsSince(clockBefore), 1.0);
}

// Gold is filled to 2147483647 and then given 5 more; Gem is taken down to -2147483648 and then
// one further. Wrapping would flip the sign in both cases, so the dump must still show the limits
// themselves.
TEST(ScriptRunnerTest, RewardsStopAtTheThirtyTwoBitLimitInsteadOfWrapping) {
    TempDir dir;
    Harness harness(OptionsFor(dir));
    ASSERT_TRUE(harness.Boot()) << harness.Error();
    ScriptRunner runner(harness);
    std::ostringstream err;
    ASSERT_EQ(runner.Run("frames 2\nreward GameCard 2147483647\nreward Gold 2147483647\nreward Gold 5\n"
                         "reward Gem -2147483648\nreward Gem -1\ndump " + (dir / "top.json").string() + "\n",
                         "limits.txt", err),
              0)
        << err.str();
    nlohmann::json player = ReadJson(dir / "top.json")["player"];
    EXPECT_EQ(player["CardNum"], 2147483647);
    EXPECT_EQ(player["Gold"], 2147483647);
    // 2147483648 does not fit a 32-bit int, so the literal is made 64-bit before the minus sign
    // applies.
    EXPECT_EQ(player["Gem"], -2147483648LL);
}

// A clock started at its last moment runs on and is saved: every date the game derived from it
// reads back after a restart, so nothing is taken for damage.
TEST(ScriptRunnerTest, AClockAtItsLatestMomentSavesDatesThatReadBack) {
    TempDir dir;
    HarnessOptions o = OptionsFor(dir);
    // This is 9998-12-31 23:59:59, so the three seconds advanced below carry the clock into year
    // 9999, which DateTime can still hold.
    o.clockStart = engine::LocalClock::Latest();
    Harness harness(o);
    ASSERT_TRUE(harness.Boot()) << harness.Error();
    ScriptRunner runner(harness);
    std::ostringstream err;
    // Capturing starts after Boot and spans the restart, where the saved dates are read back.
    engine::LogCapture logs;
    ASSERT_EQ(runner.Run("advance 3\nrestart\nadvance 1\ndump " + (dir / "edge.json").string() + "\n", "edge.txt", err), 0)
        << err.str();
    EXPECT_FALSE(logs.Contains("does not read")) << logs.Text();
    EXPECT_FALSE(logs.Contains("damaged")) << logs.Text();
    nlohmann::json dump = ReadJson(dir / "edge.json");
    EXPECT_EQ(dump["player"]["RegisterTime"], "12/31/9998 23:59:59");
    EXPECT_FALSE(dump["prefs"].contains("ROvaredData.damaged"));

    // A clock start beyond the latest moment is refused before the game boots.
    HarnessOptions late = OptionsFor(dir);
    late.clockStart = engine::DateTime::FromParts(9999, 12, 31, 23, 59, 59);
    // The clock is shared by the whole process and still stands where the first harness took it.
    // Going back to real time means the refusal below rests on the new start alone.
    engine::LocalClock::UseRealClock();
    Harness refused(late);
    EXPECT_FALSE(refused.Boot());
    EXPECT_NE(refused.Error().find("the clock start must lie between"), std::string::npos) << refused.Error();
}

TEST(ScriptRunnerTest, TheGameBinaryRunsAScriptHeadlessAndFailsOnABadLine) {
    const char* bin = std::getenv("COINPUSHER_BIN_DIR");
    // Building a std::string from a null pointer is undefined, so the test must stop here when the
    // variable is missing.
    ASSERT_NE(bin, nullptr) << "COINPUSHER_BIN_DIR is set by CTest";
    TempDir dir;
    std::string game = std::string(bin) + "/coinpusher --config-url none";
    {
        // The stream is a temporary that closes at the end of this statement, so the script is
        // fully on disk before the game opens it.
        std::ofstream(dir / "ok.txt") << "advance 1\nclock +60\ndump " << (dir / "state.json").string() << "\n";
        int status = -1;
        // The clock value holds a space, so it is quoted to stay one argument in the shell.
        RunProcess(game + " --headless --data-dir " + (dir / "data").string() +
                       " --seed 5 --clock \"2026-01-05 09:00:00\" --script " + (dir / "ok.txt").string() + " 2>&1",
                   status);
        EXPECT_EQ(status, 0);
        EXPECT_FALSE(ReadJson(dir / "state.json").is_discarded());
    }
    {
        std::ofstream(dir / "bad.txt") << "advance 1\nwobble\n";
        int status = -1;
        std::string out = RunProcess(game + " --headless --data-dir " + (dir / "data").string() + " --script " +
                                         (dir / "bad.txt").string() + " 2>&1",
                                     status);
        EXPECT_NE(status, 0);
        EXPECT_NE(out.find("bad.txt:2:"), std::string::npos) << out;
    }
    {
        // A folder is no script, and a clock beyond the latest moment is no start: both refused.
        std::filesystem::create_directories(dir / "folder");
        int status = -1;
        std::string out = RunProcess(game + " --headless --data-dir " + (dir / "data").string() + " --script " +
                                         (dir / "folder").string() + " 2>&1",
                                     status);
        EXPECT_NE(status, 0);
        EXPECT_NE(out.find("is a folder"), std::string::npos) << out;
        // The script is the one that succeeded above, which leaves the clock as the reason for the
        // refusal.
        out = RunProcess(game + " --headless --data-dir " + (dir / "data").string() +
                             " --clock \"9999-12-31 23:59:59\" --script " + (dir / "ok.txt").string() + " 2>&1",
                         status);
        EXPECT_NE(status, 0);
        EXPECT_NE(out.find("--clock must lie between"), std::string::npos) << out;
    }
}
