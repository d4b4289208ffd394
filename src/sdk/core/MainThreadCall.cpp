#include "sdk/core/MainThreadCall.h"

#include "engine/tween/Tweens.h"

namespace sdk {

void RunOnNextFrame(const void* owner, std::function<void()> fn, float delaySeconds) {
    if (fn) engine::Tweens::DelayedCall(delaySeconds, std::move(fn), true).SetTarget(owner);
}

void CancelNextFrameCalls(const void* owner) {
    if (owner) engine::Tweens::Kill(owner);  // a null target would mean every untargeted tween
}

}  // namespace sdk
