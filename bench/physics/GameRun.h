#pragma once
// The real game, headless through the test driver, for the figures that only the whole game gives:
// the frame (physics and the update of every component) with a table of coins, and headless play
// with steady tapping (simulated seconds per wall second, bodies awake per physics step).
#include <vector>

namespace physics_bench {

struct FrameFigures {
    double msPerFrame = 0.0;
    double coinsOnTable = 0.0;  // mean over the timed frames (coins fall off while it runs)
};

// Boots the game, drops `coins` coins over the table, lets them land for a second and times the
// frames of the next 10 s of play (60 frames a second), while the pusher spills what the table
// cannot hold.
FrameFigures MeasureGameFrame(int coins);

struct PlayFigures {
    double simulatedSeconds = 0.0;
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;  // the process's own, which other work on a shared machine does not stretch
    int steps = 0;
    double itemsOnTable = 0.0;      // at the end
    std::vector<int> awakePerLook;  // bodies awake after each tenth of a second of the first minute
    // Why the moving bodies of those looks were awake, summed over the looks (first reason that
    // holds, in this order).
    struct AwakeReasons {
        double falling = 0;        // touching nothing
        double pushed = 0;         // touching a moving kinematic body (the pusher, the walls)
        double fast = 0;           // faster than the speed that wakes what it hits
        double moving = 0;         // above the sleep thresholds
        double waiting = 0;        // below them, waiting out the sleep time
    } awakeWhy;
    int bodies = 0;                 // bodies in the world at the end of that minute
    int drops = 0;                  // taps that dropped something
};

// Boots the game and hands `seconds` of simulated time to the player bot (two taps a second on the
// table, the prizes' panels answered as a player would).
PlayFigures MeasureHeadlessPlay(double seconds);

}  // namespace physics_bench
