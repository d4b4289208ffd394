#pragma once
// A gift-card point balance change.

struct UpdateAmazonEvent {
    float AnimDur = 0.0f;  // > 0: the counter counts up from BeginValue over this many seconds
    int BeginValue = 0;
    int AddValue = 0;
};
