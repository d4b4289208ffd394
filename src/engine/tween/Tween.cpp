// Tween handles: every call looks the tween up by slot and generation first, so a handle to a
// tween that has ended does nothing.
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"

#include <algorithm>

namespace engine {

namespace {

// Pause, Play, Complete and Kill belong to the sequence that plays a part.
detail::TweenCore* Controllable(uint32_t index, uint32_t generation, const char* what) {
    // Null covers both an ended tween, which is silent, and a part of a sequence, which is logged;
    // callers need just the one test.
    detail::TweenCore* c = detail::Resolve(index, generation);
    if (c && c->parent) {
        Log::Error("Tween::{}: this tween is part of a sequence; control the sequence instead", what);
        return nullptr;
    }
    return c;
}

}  // namespace

bool Tween::IsActive() const { return detail::Resolve(index_, generation_) != nullptr; }

bool Tween::IsPlaying() const {
    detail::TweenCore* c = detail::Resolve(index_, generation_);
    // The pause flag of the outermost sequence decides, since a part's own flag is cleared when it
    // is added and cannot be set through its handle afterwards.
    return c && !detail::Root(c)->paused;
}

float Tween::Elapsed() const {
    detail::TweenCore* c = detail::Resolve(index_, generation_);
    return c ? static_cast<float>(c->position) : 0.0f;
}

float Tween::Duration() const {
    detail::TweenCore* c = detail::Resolve(index_, generation_);
    if (!c) return 0.0f;
    // A sequence's `duration` field is filled in only when it starts, so the growing `length` is
    // read instead and the answer is right while parts are still being added.
    return c->isSequence ? static_cast<float>(c->length) : c->duration;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* c = detail::Resolve(index_, generation_)) c->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    auto* c = detail::Resolve(index_, generation_);
    if (!c) return *this;
    // The delay counts as over once the tween has started, so a later change is refused with a
    // warning and the chain goes on.
    if (c->started) {
        Log::Warn("Tween::SetDelay: the tween has started; the delay is ignored");
        return *this;
    }
    c->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    auto* c = detail::Resolve(index_, generation_);
    if (!c) return *this;
    // AddPart applies the same limit when a part joins; this keeps it in force for settings
    // chained afterwards.
    if (loops < 0 && c->parent) {
        Log::Error("Tween::SetLoops: a part of a sequence cannot loop forever; it plays once");
        loops = 1;
    }
    // Zero becomes one loop and anything below -1 becomes -1, forever: 0 gives 1, -5 gives -1, 3
    // stays 3.
    c->loops = loops == 0 ? 1 : std::max(loops, -1);
    c->loopType = type;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (auto* c = detail::Resolve(index_, generation_)) c->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (auto* c = detail::Resolve(index_, generation_)) detail::SetTarget(*c, target);
    return *this;
}

// Overwrites everything chained before it, defaults included: a `def` without onComplete clears a
// callback set earlier. Chain single settings after this call, not before. On a tween that has
// started, the delay is refused with a warning even when `def` leaves it at 0, while the other
// fields still take effect.
Tween& Tween::Set(const TweenDef& def) {
    SetEase(def.ease).SetDelay(def.delay).SetLoops(def.loops, def.loopType).SetUpdate(def.unscaled);
    SetTarget(def.target);
    if (auto* c = detail::Resolve(index_, generation_)) {
        c->onComplete = def.onComplete;
        c->onUpdate = def.onUpdate;
        c->onKill = def.onKill;
    }
    return *this;
}

// Replaces the previous callback instead of adding to it, as do OnUpdate and OnKill; on an ended
// tween the function is dropped without being called.
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto* c = detail::Resolve(index_, generation_)) c->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto* c = detail::Resolve(index_, generation_)) c->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
    if (auto* c = detail::Resolve(index_, generation_)) c->onKill = std::move(fn);
    return *this;
}

// Const because the handle itself does not change: the flag lives in the tween's record, so all
// copies of the handle see the pause.
void Tween::Pause() const {
    if (auto* c = Controllable(index_, generation_, "Pause")) c->paused = true;
}

void Tween::Play() const {
    if (auto* c = Controllable(index_, generation_, "Play")) c->paused = false;
}

// The same operation as Kill(true), except for the name that appears in the log when the tween is
// a part.
void Tween::Complete() const {
    if (auto* c = Controllable(index_, generation_, "Complete")) detail::KillCore(c, true);
}

// A second Kill on the same handle does nothing, because an ended tween no longer resolves.
void Tween::Kill(bool complete) const {
    if (auto* c = Controllable(index_, generation_, "Kill")) detail::KillCore(c, complete);
}

}  // namespace engine
