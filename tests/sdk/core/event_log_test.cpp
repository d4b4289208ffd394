/*
 * Checks the event log through the files it leaves on disk as well as through its in-memory list.
 * Each test opens its own EventLog in a temporary folder under a simulated clock, so whole lines,
 * times included, can be compared as text. Several tests then close, damage, delete or kill what
 * was written and read the folder again, to show that the numbering goes on and complete lines
 * survive. The last test does without a usable folder.
 */
#include "sdk/core/EventLog.h"

#include "engine/core/LocalClock.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using sdk::EventLog;
using sdk::EventLogDef;
using sdk::LoggedEvent;

namespace {

class EventLogTest : public ::testing::Test {
protected:
    void SetUp() override { engine::LocalClock::UseSimulatedClock(engine::DateTime::FromParts(2026, 1, 5, 9, 0, 0)); }
    void TearDown() override {
        log_.Close();
        engine::LocalClock::UseRealClock();
    }

    std::vector<int64_t> Seqs(const std::vector<LoggedEvent>& events) {
        std::vector<int64_t> seqs;
        for (auto& e : events) seqs.push_back(e.seq);
        return seqs;
    }

    TempDir dir_;
    EventLog log_;
};

TEST_F(EventLogTest, EachEventIsOneLineWithItsSeqLocalTimeSdkNameAndProperties) {
    ASSERT_TRUE(log_.Open(dir_.path()));
    log_.Append("analytics", "open");
    // Moves the clock to 09:00:01.250, which the second line must show to the millisecond.
    engine::LocalClock::Advance(1.25);
    log_.Append("social", "AdImpression", {{"valueToSum", 0.012}, {"fb_currency", "USD"}});

    const std::string text = configtest::ReadFile(dir_ / EventLog::kFileName);
    EXPECT_EQ(text,
              "{\"name\":\"open\",\"properties\":{},\"sdk\":\"analytics\",\"seq\":1,\"time\":\"2026-01-05 09:00:00.000\"}\n"
              "{\"name\":\"AdImpression\",\"properties\":{\"fb_currency\":\"USD\",\"valueToSum\":0.012},\"sdk\":\"social\","
              "\"seq\":2,\"time\":\"2026-01-05 09:00:01.250\"}\n");
    ASSERT_EQ(log_.Recent().size(), 2u);
    EXPECT_EQ(log_.RecentOf("social").at(0).properties["fb_currency"], "USD");
    // Both the SDK and the name have to match: "open" was logged, but by analytics.
    EXPECT_TRUE(log_.RecentOf("social", "open").empty());
}

TEST_F(EventLogTest, SeqGoesOnAcrossReopeningAndATornLastLineStaysApartAndIsSkipped) {
    ASSERT_TRUE(log_.Open(dir_.path()));
    log_.Append("analytics", "a");
    log_.Append("analytics", "b");
    log_.Close();
    // A power loss in the middle of the third line.
    const auto file = dir_ / EventLog::kFileName;
    // The added text has no newline, so a plain append after it would run into the broken line.
    configtest::WriteFile(file, configtest::ReadFile(file) + "{\"name\":\"c\",\"prop");

    ASSERT_TRUE(log_.Open(dir_.path()));
    log_.Append("analytics", "d");
    const auto events = EventLog::ReadFile(file);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].name, "d");
    // The torn line uses up no number: "d" follows "b" as 3.
    EXPECT_EQ(Seqs(events), (std::vector<int64_t>{1, 2, 3}));
    // The torn text is kept on a line of its own: the new line did not merge into it.
    EXPECT_NE(configtest::ReadFile(file).find("{\"name\":\"c\",\"prop\n{"), std::string::npos);
}

TEST_F(EventLogTest, RotationKeepsTheLogBoundedAndTheNewestEventsInOrder) {
    const EventLogDef def{.rotateBytes = 1000, .keepFiles = 2};
    ASSERT_TRUE(log_.Open(dir_.path(), def));
    // A line is about 106 bytes, so nine fit in a 1000-byte file and most of the 300 events must
    // be rotated away.
    for (int i = 0; i < 300; ++i) log_.Append("analytics", "stage_end", {{"id", i}});
    log_.Close();

    size_t total = 0;
    // Goes one index past keepFiles: files 0, 1 and 2 must exist and 3 must not.
    for (int i = 0; i <= def.keepFiles + 1; ++i) {
        std::error_code ec;
        // With an error_code a missing file is reported in ec instead of thrown, which lets the
        // loop test for absence.
        const auto size = std::filesystem::file_size(EventLog::RotatedPath(dir_.path(), i), ec);
        if (i > def.keepFiles) {
            EXPECT_TRUE(ec) << "a file past keepFiles was kept";
            continue;
        }
        ASSERT_FALSE(ec) << "events." << i << " missing";
        EXPECT_LE(size, def.rotateBytes);
        total += size;
    }
    EXPECT_LE(total, (def.keepFiles + 1) * def.rotateBytes);

    const auto kept = EventLog::ReadFolder(dir_.path(), def.keepFiles);
    // More than one file can hold, so the events must have been read across files, and the gap
    // check below covers the joins between them.
    ASSERT_GT(kept.size(), 10u);
    EXPECT_EQ(kept.back().seq, 300);
    for (size_t i = 1; i < kept.size(); ++i) EXPECT_EQ(kept[i].seq, kept[i - 1].seq + 1) << "gap at " << i;

    // A reopened log goes on from the newest kept line, even with the current file gone.
    const int64_t newestRotated = EventLog::ReadFile(EventLog::RotatedPath(dir_.path(), 1)).back().seq;
    std::filesystem::remove(dir_ / EventLog::kFileName);
    ASSERT_TRUE(log_.Open(dir_.path(), def));
    // With the current file gone its numbers are lost too, so numbering resumes after the newest
    // line of rotated file 1.
    EXPECT_EQ(log_.Append("analytics", "next").seq, newestRotated + 1);
}

TEST_F(EventLogTest, AKilledProcessLosesNoEventItHadWritten) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        EventLog log;
        // _exit leaves the child without running the test program's exit handlers or destructors.
        // It also shows up as a normal exit, which the WIFSIGNALED check in the parent rejects.
        if (!log.Open(dir_.path())) _exit(2);
        for (int i = 0; i < 500; ++i) log.Append("analytics", "tap", {{"id", i}});
        raise(SIGKILL);  // no close, no sync
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const auto events = EventLog::ReadFile(dir_ / EventLog::kFileName);
    // All 500 lines are expected in the current file, so the default rotation size has to be large
    // enough for them.
    ASSERT_EQ(events.size(), 500u);
    EXPECT_EQ(events.back().properties["id"], 499);
}

TEST_F(EventLogTest, WithoutAFolderEventsAreKeptInMemoryOnly) {
    EXPECT_FALSE(log_.IsOpen());
    EXPECT_EQ(log_.Append("review", "request_flow").seq, 1);
    EXPECT_EQ(log_.Recent().size(), 1u);
    // Open fails on a missing folder, and it still clears Recent: the earlier "request_flow" is
    // gone when the next event is counted.
    EXPECT_FALSE(log_.Open(dir_ / "no" / "such" / "folder"));
    log_.Append("review", "launch_flow");
    ASSERT_EQ(log_.Recent().size(), 1u) << "Recent holds what came since the last Open";
    EXPECT_EQ(log_.Recent().back().name, "launch_flow");
}

}  // namespace
