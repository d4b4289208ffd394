#include "engine/core/LocalClock.h"

#include <chrono>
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
    auto micros = duration_cast<microseconds>(now.time_since_epoch()).count() % 1'000'000;
    return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                               local.tm_sec)
        .AddTicks(micros * 10);
}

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
    State().simulated = true;
    State().simulatedNow = start;
}

bool LocalClock::IsSimulated() { return State().simulated; }

void LocalClock::Advance(double seconds) {
    if (State().simulated) State().simulatedNow = State().simulatedNow.AddSeconds(seconds);
}

void LocalClock::Shift(double seconds) {
    auto& s = State();
    if (s.simulated)
        s.simulatedNow = s.simulatedNow.AddSeconds(seconds);
    else
        s.realOffsetTicks += static_cast<int64_t>(seconds * DateTime::TicksPerSecond);
}

void LocalClock::Set(DateTime moment) {
    auto& s = State();
    if (s.simulated)
        s.simulatedNow = moment;
    else
        s.realOffsetTicks = moment.Ticks() - RealLocalNow().Ticks();
}

}  // namespace engine
