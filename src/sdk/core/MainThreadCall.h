#pragma once
// SDK answers that a phone delivers later, on the main thread: here they run on the next frame
// (a delayed call of the tweening library in unscaled time), never inside the asking call.
// `owner` is the SDK instance: its pending answers are dropped with it (SdkSingleton::Reset).
#include <functional>

namespace sdk {

void RunOnNextFrame(const void* owner, std::function<void()> fn, float delaySeconds = 0.0f);
void CancelNextFrameCalls(const void* owner);

}  // namespace sdk
