#pragma once
// A cash balance change; the main screen, cash-out screen and cash tips refresh.

struct UpdateCashEvent {
    float AnimDur = 0.0f;  // > 0: the counter counts up from BeginValue over this many seconds
    int BeginValue = 0;
    int AddValue = 0;
};
