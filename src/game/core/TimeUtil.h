#pragma once
// The game's clock rules. All time is the device's local wall clock (engine::LocalClock::Now);
// "now" below is always that.
#include "engine/core/DateTime.h"

#include <string>

class TimeUtil {
public:
    // t < now.
    static bool HasGone(engine::DateTime t);
    // Seconds from t to now as a 32-bit float, rounded up to a whole second; 0 when t lies ahead.
    static int GetGoneTimeSec(engine::DateTime t);
    // Seconds from now to t, rounded up the same way; 0 when t has passed.
    static int GetNowTimeSpanSec(engine::DateTime t);
    // Now's calendar date differs from d's (forwards or backwards).
    static bool IsSecondDay(engine::DateTime d);
    // Whole days from the player record's RegisterTime to now; 0 before the record is loaded.
    static int GetTotalDaysSinceInstallGame();
    // a > b, or a and b closer than 0.0001.
    static bool FloatEqualsOrBeyond(float a, float b);

    // Countdowns to t: "HH:mm:ss" below a day, else "<d>D HH:mm:ss".
    static std::string GetRemainingTimeWithD(engine::DateTime t);
    // "<d>d:HHh:mmm" (days, hours of the day, minutes).
    static std::string GetRemainingTimeWithD2(engine::DateTime t);

    static constexpr int SecondsPerDay = 86400;

private:
    // The rounding both second counts share.
    static int CeilSeconds(double seconds);
};
