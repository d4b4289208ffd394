/*
 * Compares times with the local clock and turns the differences into whole seconds, days or
 * countdown text. Both countdown formats go through GetNowTimeSpanSec and so CeilSeconds, which
 * never returns a negative number.
 */
#include "game/core/TimeUtil.h"

#include "game/core/GameDataManager.h"

#include "engine/core/LocalClock.h"

#include <fmt/format.h>

#include <climits>
#include <cmath>

using engine::DateTime;
using engine::LocalClock;

int TimeUtil::CeilSeconds(double seconds) {
    // Narrowing comes before rounding up, so a tiny excess is dropped: 59.000001 becomes 59.0f and
    // gives 59, not 60.
    const float asFloat = static_cast<float>(seconds);
    const float up = std::ceil(asFloat);
    // Written as a negation so that NaN also gives 0.
    if (!(up > 0.0f)) return 0;
    if (up >= static_cast<float>(INT_MAX)) return INT_MAX;  // decades away: saturate, never wrap
    return static_cast<int>(up);
}

bool TimeUtil::HasGone(DateTime t) { return t < LocalClock::Now(); }

int TimeUtil::GetGoneTimeSec(DateTime t) { return CeilSeconds(LocalClock::Now().SecondsSince(t)); }

int TimeUtil::GetNowTimeSpanSec(DateTime t) { return CeilSeconds(t.SecondsSince(LocalClock::Now())); }

// Compares dates, not elapsed time: 23:59 to 00:01 counts as another day after two minutes.
bool TimeUtil::IsSecondDay(DateTime d) {
    const DateTime now = LocalClock::Now();
    return now.Year() != d.Year() || now.Month() != d.Month() || now.Day() != d.Day();
}

int TimeUtil::GetTotalDaysSinceInstallGame() {
    const GameData* data = GameDataManager::Instance().Data.get();
    if (data == nullptr) return 0;
    const int64_t ticks = LocalClock::Now().Ticks() - data->RegisterTime.Ticks();
    return static_cast<int>(ticks / DateTime::TicksPerDay);  // toward zero, as whole days are counted
}

// The tolerance lets a timer fire although its summed frame times end just short of the interval.
bool TimeUtil::FloatEqualsOrBeyond(float a, float b) { return a > b || std::fabs(a - b) < 0.0001f; }

std::string TimeUtil::GetRemainingTimeWithD(DateTime t) {
    const int s = GetNowTimeSpanSec(t);
    // Evaluated left to right: 90061 % 86400 = 3661, then / 3600 = 1, so 90061 seconds print as
    // "1D 01:01:01".
    const int hours = s % SecondsPerDay / 3600;
    const int minutes = s % 3600 / 60;
    const int seconds = s % 60;
    if (s < SecondsPerDay) return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
    return fmt::format("{}D {:02}:{:02}:{:02}", s / SecondsPerDay, hours, minutes, seconds);
}

std::string TimeUtil::GetRemainingTimeWithD2(DateTime t) {
    const int s = GetNowTimeSpanSec(t);
    // Leftover seconds are cut off, so the last 59 seconds show "0d:00h:00m".
    return fmt::format("{}d:{:02}h:{:02}m", s / SecondsPerDay, s % SecondsPerDay / 3600, s % 3600 / 60);
}
