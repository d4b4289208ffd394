#pragma once
// Payload of the wait mask: close after WaitTime seconds and call Cb (WaitTime <= 0: stay until StopWait).
#include <functional>

struct UI_WaitData {
    float WaitTime = 0.0f;
    std::function<void()> Cb;
};
