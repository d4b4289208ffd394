#pragma once
// The device's local wall clock, injectable: real, or simulated (starts at a given moment and
// advances only with the simulated frame time, so date rules run in tests as they do in play).
//
// The clock shows moments from Earliest() to Latest(): the calendar less its last year, so every
// moment the rules derive from now (a period's end, a wait of some days) still has a four-digit
// year and reads back from storage. A shift or a setting that would leave that range is refused.
#include "engine/core/DateTime.h"

namespace engine {

class LocalClock {
public:
    // Now, as every rule of the game reads it.
    static DateTime Now();

    static DateTime Earliest();  // 0001-01-01 00:00:00
    static DateTime Latest();    // 9998-12-31 23:59:59
    static bool InRange(DateTime moment) { return moment >= Earliest() && moment <= Latest(); }

    // Real mode: the system's local time.
    static void UseRealClock();
    // Simulated mode, starting at `start` (which must lie in range).
    static void UseSimulatedClock(DateTime start);
    static bool IsSimulated();

    // Simulated mode: moves the clock by the frame's unscaled time (called by the loop); it stops
    // at Latest().
    static void Advance(double seconds);
    // Both modes: moves the clock by an offset (a tester turning the device clock). False, and the
    // clock unchanged, when `seconds` is not a finite number or the result would leave the range.
    static bool Shift(double seconds);
    // Both modes; false, and the clock unchanged, for a moment out of range.
    static bool Set(DateTime moment);

    static DateTime RealLocalNow();
};

}  // namespace engine
