#pragma once
// The states a cash-out task walks through, in order. Stored as their numbers.
#include <cstdint>

enum class TCashOutState : int32_t {
    None = 0,        // the balance is below the card value
    CanCashOut = 1,  // the balance covers it: the player may start the request
    Task = 2,        // started: step 1 waits a day, step 2 counts scratched cards
    TaskFail = 3,    // no transition leads here; kept for the stored numbering
    Review = 4,      // the seven-day review
    NeedGem = 5,     // final: the request rests in the history
};

inline constexpr int TCashOutStateCount = 6;

// "CanCashOut"; empty outside the states.
inline const char* TCashOutStateName(TCashOutState state) {
    static constexpr const char* kNames[TCashOutStateCount] = {"None", "CanCashOut", "Task", "TaskFail", "Review", "NeedGem"};
    const int i = static_cast<int>(state);
    return i >= 0 && i < TCashOutStateCount ? kNames[i] : "";
}
