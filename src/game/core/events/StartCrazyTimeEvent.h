#pragma once
// Virur Oruz runs for `time` milliseconds (CrazyTimeController.startCrazyTime of the rules): sent by
// the main screen when its points reach the goal, and on show while the mode is still running.
// Sent as a request: without Virur Oruz in the build it is logged once.

struct StartCrazyTimeEvent {
    static constexpr const char* kReceiver = "Virur Oruz";
    int time = 0;  // milliseconds
};
