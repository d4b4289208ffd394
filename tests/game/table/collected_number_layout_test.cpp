// The collected coins' numbers: whatever the order and times the coins come in, no two numbers
// lie on one another at any moment while they rise, nor on a coin still spinning where its number
// rested; each stays on the screen, and where every row is full a number shows none.
#include "game/table/CollectedNumberLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

struct Arrival {
    double at;    // seconds
    float x;      // where its coin came in, from the screen's middle
    float climb;  // from the foot of its row to its rest: the rest height is drawn, ±50
};

struct Pattern {
    std::string name;
    float screenWidth;
    std::vector<Arrival> arrivals;
    std::optional<int> shown;  // how many get a number, where that follows from the room there is
};

constexpr engine::Vec2 kHalf{40.0f, 15.0f};  // a "+$0.01" at its small scale

std::vector<RisingNumber> PlaceAll(const Pattern& pattern) {
    std::vector<RisingNumber> placed;
    for (const Arrival& a : pattern.arrivals) {
        std::vector<RisingNumber> showing;
        for (const RisingNumber& n : placed)
            if (n.ShowsAt(a.at)) showing.push_back(n);
        const RisingNumber wanted{.x = a.x, .fromY = 0.0f, .restY = a.climb, .start = a.at, .half = kHalf};
        if (auto place = CollectedNumberLayout::Place(wanted, pattern.screenWidth, showing)) placed.push_back(*place);
    }
    return placed;
}

// Many coins at a few places, at uneven times, climbing to drawn heights (raw bits of a seeded
// stream, so the pattern is the same with every standard library).
Pattern Shower() {
    std::mt19937 bits(17);
    auto unit = [&] { return static_cast<float>(bits() >> 8) / static_cast<float>(1u << 24); };
    Pattern p{"a shower of coins", 1080.0f, {}, std::nullopt};
    double at = 0.0;
    for (int i = 0; i < 60; ++i) {
        at += 0.1 * unit();
        p.arrivals.push_back({at, std::round(unit() * 6.0f - 3.0f) * 100.0f, unit() * 100.0f - 50.0f});
    }
    return p;
}

TEST(CollectedNumberLayoutTest, NumbersNeverLieOnOneAnotherWhileTheyRise) {
    const std::vector<Pattern> patterns = {
        {"two at one place at once, climbing apart", 1080.0f, {{0.0, 0.0f, -50.0f}, {0.0, 0.0f, 50.0f}}, 2},
        {"one after another at one place", 1080.0f, {{0.0, 0.0f, 50.0f}, {0.3, 0.0f, -50.0f}, {0.6, 0.0f, 0.0f}}, 3},
        {"side by side, then on the same spots",
         1080.0f,
         {{0.0, -200.0f, 50.0f}, {0.0, 0.0f, -50.0f}, {0.0, 200.0f, 0.0f}, {0.2, -200.0f, -50.0f}, {0.25, 0.0f, 50.0f},
          {0.5, 200.0f, -40.0f}, {0.7, 0.0f, 20.0f}},
         7},
        {"at one place while the coin before it still spins there", 1080.0f, {{0.0, 0.0f, 0.0f}, {1.3, 0.0f, 0.0f}}, 2},
        {"a screen one number wide: rows above one another",
         80.0f,
         {{0.0, 0.0f, 50.0f}, {0.2, 0.0f, -50.0f}, {0.4, 0.0f, 50.0f}, {0.5, 0.0f, -50.0f}},
         std::nullopt},
        {"every row full", 80.0f, std::vector<Arrival>(CollectedNumberLayout::kRows + 1, {0.0, 0.0f, 0.0f}),
         CollectedNumberLayout::kRows},
        Shower(),
    };
    for (const Pattern& pattern : patterns) {
        SCOPED_TRACE(pattern.name);
        const std::vector<RisingNumber> placed = PlaceAll(pattern);
        if (pattern.shown) EXPECT_EQ(static_cast<int>(placed.size()), *pattern.shown);
        EXPECT_GE(placed.size(), 2u) << "numbers show";
        for (const RisingNumber& n : placed)
            EXPECT_LE(std::abs(n.x) + n.half.x, pattern.screenWidth / 2.0f + 0.5f) << "a number leaves the screen";

        // Looked at 600 times a second, finer than any frame.
        for (size_t i = 0; i < placed.size(); ++i)
            for (size_t j = 0; j < i; ++j) {
                const RisingNumber &a = placed[i], &b = placed[j];
                // Each holds its place while its number rises and then while its coin spins there.
                const double held = CollectedNumberLayout::kRiseSeconds + CollectedNumberLayout::kRestSeconds;
                for (double t = std::max(a.start, b.start); t <= std::min(a.start, b.start) + held; t += 1.0 / 600.0) {
                    if (std::abs(a.x - b.x) < a.half.x + b.half.x && std::abs(a.YAt(t) - b.YAt(t)) < a.half.y + b.half.y) {
                        ADD_FAILURE() << "numbers " << j << " and " << i << " lie on one another at " << t << " s";
                        break;
                    }
                }
            }
    }
}

}  // namespace
