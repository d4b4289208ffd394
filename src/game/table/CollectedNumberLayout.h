#pragma once
// Where the collected coins' numbers show. Each number rises from below to its rest over a second,
// showing all the while, then turns into its coin, which spins there before it leaves for its
// counter: the place is taken until then. Coins that fall in side by side, or one after another at
// one place, would lay their numbers on one another and on the coins still spinning: a number
// steps aside, its own width at a time, from the places still taken, and when its row is full,
// rises a row higher; where every row is full it shows none (a pile of numbers reads as none).
//
// A place is clear of a number showing when the two keep apart for as long as both show, wherever
// each one is on its way up: numbers that came in at different times move at different heights and
// speeds, so resting apart is not enough.
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

#include <optional>
#include <vector>

// One number on its way up, then its coin at rest. Heights are the effect's local y; x is from the
// screen's middle.
struct RisingNumber {
    float x = 0.0f;
    float fromY = 0.0f, restY = 0.0f;
    double start = 0.0;         // game seconds when it began to rise
    engine::Vec2 half{0.0f};    // half its size on the screen (or its coin's, the larger), canvas units

    bool ShowsAt(double time) const;
    float YAt(double time) const;
};

class CollectedNumberLayout {
public:
    static constexpr float kRiseSeconds = 1.0f;
    static constexpr float kRestSeconds = 1.6f;  // its coin spins at the rest before it leaves
    // How long a number keeps its place: its rise and its coin's spin.
    static constexpr float kPlaceSeconds = kRiseSeconds + kRestSeconds;
    static constexpr engine::Ease kRiseEase = engine::Ease::OutQuad;
    static constexpr float kRowHeight = 70.0f;  // numbers stack in rows this far apart (canvas units)
    static constexpr int kRows = 6;
    static constexpr float kNumberGap = 24.0f;  // clear space between two numbers side by side

    // Where `wanted` (its rise in the lowest row, where its coin came in) shows on a screen
    // `screenWidth` wide, clear of every number of `showing`; nullopt where every row is full.
    static std::optional<RisingNumber> Place(const RisingNumber& wanted, float screenWidth,
                                             const std::vector<RisingNumber>& showing);
    // Whether `a` and `b` come closer than the gap between numbers while both hold their places.
    static bool Clash(const RisingNumber& a, const RisingNumber& b);
};
