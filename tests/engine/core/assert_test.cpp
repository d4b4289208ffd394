// A failed check names the mistake in the log; a release game takes the fallback, a test run stops.
#include "engine/core/Assert.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

int HalfOf(int even) {
    // With lenient asserts an odd number is logged and -1 returned; with fatal ones the process
    // stops here.
    ENGINE_FAIL_COND_V_MSG(even % 2 != 0, -1, "HalfOf needs an even number.");
    return even / 2;
}

class LenientAsserts : public ::testing::Test {
protected:
    void SetUp() override { engine::SetAssertsFatal(false); }
    void TearDown() override { engine::SetAssertsFatal(was_); }
    // Read when the fixture is built, before SetUp changes the setting, so TearDown restores the
    // value that FatalAsserts relies on.
    bool was_ = engine::AssertsFatal();
};

TEST_F(LenientAsserts, AFailedCheckLogsItsMessageAndPlaceThenTakesTheFallback) {
    engine::LogCapture logs;
    EXPECT_EQ(HalfOf(3), -1);
    EXPECT_TRUE(logs.Contains("HalfOf needs an even number."));
    EXPECT_TRUE(logs.Contains("even % 2 != 0"));
    EXPECT_TRUE(logs.Contains("assert_test.cpp"));
}

TEST_F(LenientAsserts, AKeptCheckSaysNothing) {
    engine::LogCapture logs;
    EXPECT_EQ(HalfOf(8), 4);
    EXPECT_TRUE(logs.Lines().empty());
}

TEST(FatalAsserts, TestRunsStopAtTheFirstFailedCheck) {
    EXPECT_TRUE(engine::AssertsFatal()) << "tests run with COINPUSHER_ASSERTS=fatal";
    // The death test runs the call in a child process, so the stop does not end the whole run, and
    // matches the message against its error output.
    EXPECT_DEATH(HalfOf(5), "HalfOf needs an even number");
}

}  // namespace
