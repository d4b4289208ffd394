#pragma once
// The game's random source: one seeded generator for the process (`--seed`), so a seeded run
// repeats exactly. Integer ranges include the lower end and exclude the upper end.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    static uint64_t Seed();

    // [min, max) for integers; min when the range is empty.
    static int Range(int min, int max);
    // [min, max] for floats.
    static float Range(float min, float max);
    // [0, 1]
    static float Value();

    static std::mt19937_64& Engine();
};

}  // namespace engine
