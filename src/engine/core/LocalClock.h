#pragma once
// The device's local wall clock, injectable: real, or simulated (starts at a given moment and
// advances only with the simulated frame time, so date rules run in tests as they do in play).
#include "engine/core/DateTime.h"

namespace engine {

class LocalClock {
public:
    // Now, as every rule of the game reads it.
    static DateTime Now();

    // Real mode: the system's local time.
    static void UseRealClock();
    // Simulated mode, starting at `start`.
    static void UseSimulatedClock(DateTime start);
    static bool IsSimulated();

    // Simulated mode: moves the clock by the frame's unscaled time (called by the loop).
    static void Advance(double seconds);
    // Both modes: moves the clock by an offset (a tester turning the device clock).
    static void Shift(double seconds);
    static void Set(DateTime moment);

    static DateTime RealLocalNow();
};

}  // namespace engine
