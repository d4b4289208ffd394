// The local clock and date-time arithmetic at the edges of the calendar: nothing wraps, and a turn
// of the clock that cannot land in range is refused with the clock unchanged.
#include "engine/core/DateTime.h"
#include "engine/core/LocalClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::DateTime;
using engine::LocalClock;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override { LocalClock::UseSimulatedClock(kStart); }
    // The clock is shared by the whole process, so a simulated one left behind would reach later
    // tests.
    void TearDown() override { LocalClock::UseRealClock(); }
    const DateTime kStart = DateTime::FromParts(2026, 1, 5, 9, 0, 0);
};

TEST_F(ClockTest, AShiftThatIsNoNumberOrLeavesTheRangeIsRefusedAndChangesNothing) {
    // NaN fails every ordered comparison, so it can slip past a plain range check. 1e12 seconds is
    // finite but some 31,700 years, and the last two values miss an edge by a single second.
    const double refused[] = {kNaN, kInf, -kInf, 1e30, -1e30, 1e12, -1e12,
                              LocalClock::Latest().SecondsSince(kStart) + 1,
                              LocalClock::Earliest().SecondsSince(kStart) - 1};
    for (double seconds : refused) {
        SCOPED_TRACE(seconds);
        EXPECT_FALSE(LocalClock::Shift(seconds));
        // Exact equality works because the simulated clock does not run by itself.
        EXPECT_EQ(LocalClock::Now(), kStart);
    }
    // The clock's latest moment lies before the calendar's last second, so a valid date can still
    // be refused.
    EXPECT_FALSE(LocalClock::Set(DateTime::FromParts(9999, 12, 31, 23, 59, 59)));
    EXPECT_FALSE(LocalClock::Set(DateTime::MaxValue()));
    EXPECT_EQ(LocalClock::Now(), kStart);

    // The edges themselves are in range.
    EXPECT_TRUE(LocalClock::Shift(LocalClock::Latest().SecondsSince(kStart)));
    EXPECT_EQ(LocalClock::Now(), LocalClock::Latest());
    EXPECT_TRUE(LocalClock::Set(LocalClock::Earliest()));
    // The clock stands on its lower edge here, and negative zero must count as no move, not as a
    // step below it.
    EXPECT_TRUE(LocalClock::Shift(-0.0));
    EXPECT_EQ(LocalClock::Now().Format("yyyy-MM-dd HH:mm:ss"), "0001-01-01 00:00:00");
}

TEST_F(ClockTest, TheRunningClockStopsAtTheLatestMoment) {
    ASSERT_TRUE(LocalClock::Set(LocalClock::Latest().AddSeconds(-1)));
    LocalClock::Advance(0.5);
    EXPECT_EQ(LocalClock::Now(), LocalClock::Latest().AddSeconds(-0.5));
    // Only half a second is left, so this hour is cut short at the edge. Advance stops there,
    // where Shift would refuse and leave the clock alone.
    LocalClock::Advance(3600);
    EXPECT_EQ(LocalClock::Now(), LocalClock::Latest());
    // A moment the rules derive from the latest one still has four year digits and reads back.
    DateTime periodEnd = LocalClock::Now().AddSeconds(691200);
    // 691200 seconds are eight days. Even that far past the latest moment the year stays 9999, and
    // the stored form gives back the same value.
    EXPECT_EQ(periodEnd.Year(), 9999);
    EXPECT_EQ(DateTime::FromStored(periodEnd.ToStored()), periodEnd);
}

TEST(DateTimeEdges, AdditionsStopAtTheCalendarsEdgesAndNaNAddsNothing) {
    const DateTime mid = DateTime::FromParts(2026, 1, 5, 9, 0, 0);
    struct Case {
        double seconds;
        DateTime expected;
    };
    // From 2026 the calendar has about 8,000 years left, and 4e11 seconds is about 12,700, so it
    // must saturate like infinity. The 60 second case shows that ordinary sums stay exact.
    const Case cases[] = {
        {kInf, DateTime::MaxValue()},  {1e30, DateTime::MaxValue()},  {4e11, DateTime::MaxValue()},
        {-kInf, DateTime::MinValue()}, {-1e30, DateTime::MinValue()}, {-4e11, DateTime::MinValue()},
        {kNaN, mid},                   {60, mid.AddTicks(60 * DateTime::TicksPerSecond)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(mid.AddSeconds(c.seconds), c.expected);
        // Scaling by 1000 leaves infinity and NaN as they are and turns 60 into 60000, so one
        // table serves both units.
        EXPECT_EQ(mid.AddMilliseconds(c.seconds * 1000), c.expected);
    }
    EXPECT_EQ(DateTime::MaxValue().AddTicks(1), DateTime::MaxValue());
    // The smallest int64_t has no positive counterpart, so a range check that negated it would
    // overflow.
    EXPECT_EQ(DateTime::MinValue().AddTicks(std::numeric_limits<int64_t>::min()), DateTime::MinValue());
    EXPECT_EQ(DateTime::FromUnixSeconds(kInf), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MaxValue().Format("yyyy-MM-dd HH:mm:ss"), "9999-12-31 23:59:59");
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1).Format("yyyy-MM-dd HH:mm:ss"), "0001-01-01 00:00:00");
}

}  // namespace
