#pragma once
// A handle to a running tween, sequence or delayed call. It names the tween by slot and
// generation, so it stays safe after the tween has ended: every call on a dead handle does
// nothing and the queries answer "not active".
//
// A tween that was put into a sequence is played by the sequence: its settings can still be
// chained before the sequence starts, but Pause, Play, Complete and Kill act on the sequence only.
#include "engine/tween/TweenDef.h"

#include <cstdint>
#include <functional>

namespace engine {

class Tween {
public:
    Tween() = default;

    // Alive: created and neither completed nor killed.
    bool IsActive() const;
    // Alive and not paused.
    bool IsPlaying() const;
    // Seconds played so far, delay included.
    float Elapsed() const;
    // One loop without the delay (for a sequence: its whole timeline).
    float Duration() const;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUpdate(bool unscaled);
    Tween& SetTarget(const void* target);
    Tween& Set(const TweenDef& def);  // every field of `def`
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    void Pause() const;
    void Play() const;
    // Jumps to the end (the end of the current loop when looping forever), runs OnComplete, ends.
    void Complete() const;
    // Ends the tween where it stands (or completes it first); OnKill runs either way.
    void Kill(bool complete = false) const;

    bool operator==(const Tween&) const = default;

protected:
    friend class Tweens;
    friend class Sequence;
    Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
    uint32_t index_ = UINT32_MAX;
    uint32_t generation_ = 0;
};

}  // namespace engine
