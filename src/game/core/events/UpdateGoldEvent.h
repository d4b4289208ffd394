#pragma once
// A gold balance change; the main screen refreshes its gold counter.

struct UpdateGoldEvent {
    float AnimDur = 0.0f;  // > 0: the counter counts up from BeginValue over this many seconds
    int BeginValue = 0;
    int AddValue = 0;
};
