/*
 * Pins the date and countdown helpers of TimeUtil against a clock that the tests set and move by
 * hand. Each helper compares a given moment with the current time, except the float comparison,
 * which stands alone, and the install count, which starts from the registration time in the player
 * record. The tables sit on the edges: midnight, a started second, exactly one day, and moments
 * already past.
 */
#include "CoreWorld.h"

#include "game/core/GameDataManager.h"
#include "game/core/TimeUtil.h"

#include <gtest/gtest.h>

namespace {

using engine::DateTime;
using engine::LocalClock;

class TimeUtilTest : public CoreWorld {
protected:
    void At(int y, int mo, int d, int h, int mi, int s) { LocalClock::Set(DateTime::FromParts(y, mo, d, h, mi, s)); }
};

TEST_F(TimeUtilTest, ANewDayIsAnyChangeOfTheCalendarDate) {
    At(2025, 3, 7, 23, 59, 59);
    const DateTime lastSecond = LocalClock::Now();
    EXPECT_FALSE(TimeUtil::IsSecondDay(lastSecond));
    Pass(1);
    EXPECT_TRUE(TimeUtil::IsSecondDay(lastSecond)) << "midnight";
    // The clock now reads 8 March 2025, 00:00:00, and the remaining checks compare with that date.
    // Earlier and later dates both count as another day.
    EXPECT_FALSE(TimeUtil::IsSecondDay(DateTime::FromParts(2025, 3, 8)));
    EXPECT_TRUE(TimeUtil::IsSecondDay(DateTime::FromParts(2025, 3, 9))) << "a clock set back one day";
    EXPECT_TRUE(TimeUtil::IsSecondDay(DateTime::FromParts(2024, 3, 8))) << "same day and month, another year";
    EXPECT_TRUE(TimeUtil::IsSecondDay(DateTime::FromParts(2025, 4, 8))) << "same day, another month";
}

TEST_F(TimeUtilTest, SecondCountsRoundAStartedSecondUpAndNeverGoNegative) {
    const DateTime now = LocalClock::Now();
    struct Case {
        double offset;  // of the moment against now, seconds
        int gone;
        int left;
        bool hasGone;
    };
    // Both counts round up: 9.2 s ago gives 10, and 0.4 s ahead leaves 1. The side that does not
    // apply is 0, and a moment equal to now has not gone yet.
    const Case cases[] = {
        {-9.2, 10, 0, true}, {-9.0, 9, 0, true}, {0.0, 0, 0, false}, {0.4, 0, 1, false}, {86399.0, 0, 86399, false},
    };
    for (const Case& c : cases) {
        const DateTime t = now.AddSeconds(c.offset);
        EXPECT_EQ(TimeUtil::GetGoneTimeSec(t), c.gone) << c.offset;
        EXPECT_EQ(TimeUtil::GetNowTimeSpanSec(t), c.left) << c.offset;
        EXPECT_EQ(TimeUtil::HasGone(t), c.hasGone) << c.offset;
    }
    // The distance is far more seconds than an int can hold.
    EXPECT_EQ(TimeUtil::GetGoneTimeSec(DateTime::MinValue()), INT_MAX) << "far away saturates rather than wraps";
}

TEST_F(TimeUtilTest, CountdownTexts) {
    const DateTime now = LocalClock::Now();
    struct Case {
        double left;
        const char* withD;
        const char* withD2;
    };
    // The first form shows days only from a full day on, while the second always shows them and
    // drops the seconds, so 61 s reads "00:01:01" and "0d:00h:01m". Days are not padded, and a
    // moment in the past reads as zero.
    const Case cases[] = {
        {86399, "23:59:59", "0d:23h:59m"},
        {86400, "1D 00:00:00", "1d:00h:00m"},
        {-5, "00:00:00", "0d:00h:00m"},
        {3 * 86400 + 4 * 3600 + 5 * 60 + 6, "3D 04:05:06", "3d:04h:05m"},
        {61, "00:01:01", "0d:00h:01m"},
        {12 * 86400, "12D 00:00:00", "12d:00h:00m"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeUtil::GetRemainingTimeWithD(now.AddSeconds(c.left)), c.withD) << c.left;
        EXPECT_EQ(TimeUtil::GetRemainingTimeWithD2(now.AddSeconds(c.left)), c.withD2) << c.left;
    }
}

// Counts full 24-hour spans since registration, not midnights passed: 86399 s give 0, one more
// second gives 1, and 5.5 further days make 6.5, cut to 6.
TEST_F(TimeUtilTest, DaysSinceInstallAreWholeDaysFromTheRecordsRegistration) {
    EXPECT_EQ(TimeUtil::GetTotalDaysSinceInstallGame(), 0) << "no record yet";
    GameDataManager::Instance().LoadData();
    Pass(86400 - 1);
    EXPECT_EQ(TimeUtil::GetTotalDaysSinceInstallGame(), 0);
    Pass(1);
    EXPECT_EQ(TimeUtil::GetTotalDaysSinceInstallGame(), 1);
    Pass(86400 * 5.5);
    EXPECT_EQ(TimeUtil::GetTotalDaysSinceInstallGame(), 6);
}

// The allowed shortfall lies between 0.00005, which passes, and 0.0002, which does not.
TEST_F(TimeUtilTest, FloatEqualsOrBeyondAllowsATinyShortfall) {
    EXPECT_TRUE(TimeUtil::FloatEqualsOrBeyond(1.0f, 1.0f));
    EXPECT_TRUE(TimeUtil::FloatEqualsOrBeyond(0.99995f, 1.0f));
    EXPECT_FALSE(TimeUtil::FloatEqualsOrBeyond(0.9998f, 1.0f));
    EXPECT_TRUE(TimeUtil::FloatEqualsOrBeyond(1.5f, 1.0f));
    // Sixty frames of 1/60 s add up to a little less than 1 in floats: still a firing.
    float sum = 0.0f;
    for (int i = 0; i < 60; ++i) sum += 1.0f / 60.0f;
    EXPECT_TRUE(TimeUtil::FloatEqualsOrBeyond(sum, 1.0f));
}

}  // namespace
