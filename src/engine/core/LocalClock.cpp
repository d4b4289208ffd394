/*
 * Answers what time it is, either from the system clock plus an offset or from a stored moment
 * that stands still until it is moved. The mode, moment and offset sit in one static state shared
 * by all callers. Shift checks its range and then hands over to Set, which writes whichever value
 * the current mode reads.
 */
#include "engine/core/LocalClock.h"

#include "engine/core/Assert.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {
namespace {

struct ClockState {
    bool simulated = false;
    DateTime simulatedNow;
    int64_t realOffsetTicks = 0;  // shifts applied to the real clock
};

ClockState& State() {
    static ClockState state;
    return state;
}

}  // namespace

DateTime LocalClock::RealLocalNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t secs = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    // The broken-down time has whole seconds only, so the fraction is added separately: 250,000
    // microseconds become 2,500,000 ticks.
    auto micros = duration_cast<microseconds>(now.time_since_epoch()).count() % 1'000'000;
    return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                               local.tm_sec)
        .AddTicks(micros * 10);
}

DateTime LocalClock::Earliest() { return DateTime::MinValue(); }

DateTime LocalClock::Latest() { return DateTime::FromParts(9998, 12, 31, 23, 59, 59); }

DateTime LocalClock::Now() {
    auto& s = State();
    if (s.simulated) return s.simulatedNow;
    return RealLocalNow().AddTicks(s.realOffsetTicks);
}

void LocalClock::UseRealClock() {
    State().simulated = false;
    State().realOffsetTicks = 0;
}

void LocalClock::UseSimulatedClock(DateTime start) {
    ENGINE_CHECK_MSG(InRange(start), "The simulated clock must start between Earliest() and Latest().");
    State().simulated = true;
    // Where asserts are not fatal the check above only logs, and the clamp supplies the fallback.
    State().simulatedNow = std::clamp(start, Earliest(), Latest());
}

bool LocalClock::IsSimulated() { return State().simulated; }

void LocalClock::Advance(double seconds) {
    // In real mode this does nothing, as the system clock moves by itself.
    if (State().simulated) State().simulatedNow = std::min(State().simulatedNow.AddSeconds(seconds), Latest());
}

bool LocalClock::Shift(double seconds) {
    // Judged before adding: an addition stops at the calendar's edge, which would look in range.
    const DateTime now = Now();
    // Written as a negated "inside" test because every comparison with NaN is false, so NaN is
    // refused along with the infinities.
    if (!(seconds >= Earliest().SecondsSince(now) && seconds <= Latest().SecondsSince(now))) return false;
    // Rounding the seconds to ticks may step a few ticks past an edge it was meant to reach.
    return Set(std::clamp(now.AddSeconds(seconds), Earliest(), Latest()));
}

bool LocalClock::Set(DateTime moment) {
    if (!InRange(moment)) return false;
    auto& s = State();
    // The offset is measured from the real clock, not from Now(), so it replaces an earlier one:
    // at a real 12:00, setting 15:00 stores three hours whatever was shifted before.
    if (s.simulated)
        s.simulatedNow = moment;
    else
        s.realOffsetTicks = moment.Ticks() - RealLocalNow().Ticks();
    return true;
}

}  // namespace engine
