/*
 * Keeps one generator, and the seed it was last given, in a function-local static. Each draw
 * advances the same sequence, so the order of calls decides the results as much as the seed does.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {

struct RandomState {
    uint64_t seed = 5489u;
    std::mt19937_64 engine{5489u};
};

RandomState& State() {
    static RandomState state;
    return state;
}

}  // namespace

void Random::InitState(uint64_t seed) {
    State().seed = seed;
    State().engine.seed(seed);
}

uint64_t Random::Seed() { return State().seed; }

std::mt19937_64& Random::Engine() { return State().engine; }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Both bounds of this distribution are inclusive, hence max - 1: Range(0, 3) draws 0, 1 or 2.
    std::uniform_int_distribution<int> dist(min, max - 1);
    return dist(State().engine);
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    std::uniform_real_distribution<float> dist(min, max);
    return dist(State().engine);
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace engine
