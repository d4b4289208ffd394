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

// Boots the game, drops `coins` coins over the table, lets the pusher work on them for a while and
// times the frames of the next 10 s of play (60 frames a second).
FrameFigures MeasureGameFrame(int coins);

struct PlayFigures {
    double simulatedSeconds = 0.0;
    double wallSeconds = 0.0;
    int steps = 0;
    double itemsOnTable = 0.0;      // mean over the run
    std::vector<int> awakePerStep;  // bodies awake after each physics step of the first minute
    int bodies = 0;                 // bodies in the world at the end of that minute
    int drops = 0;                  // taps that dropped something
};

// Boots the game and plays `seconds` of simulated time with a tap every half second across the
// table, closing the popups the collected prizes open.
PlayFigures MeasureHeadlessPlay(double seconds);

}  // namespace physics_bench
