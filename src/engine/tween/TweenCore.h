#pragma once
// Inside the tweening library: the record of one tween, sequence or delayed call, and the
// operations the handles call. Not for use outside src/engine/tween/.
#include "engine/tween/TweenDef.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine::detail {

// The value a tween drives: reads its start once, then writes the value at a progress
// (0 = start, 1 = end; beyond for overshooting eases and incremental loops).
class TweenValue {
public:
    virtual ~TweenValue() = default;
    virtual void Capture() = 0;
    virtual void Apply(float progress) = 0;
};

struct TweenCore;

struct SequenceEntry {
    double at = 0.0;
    TweenCore* part = nullptr;        // a tween or sequence...
    std::function<void()> callback;   // ...or a callback
    bool fired = false;               // the callback ran in this loop
};

struct TweenCore {
    uint32_t index = 0;
    uint32_t generation = 1;
    bool live = false;
    bool killed = false;

    // Settings.
    bool isSequence = false;
    float duration = 0.0f;  // one loop; for a sequence, set when it starts
    float delay = 0.0f;
    Ease ease = kDefaultEase;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    const void* target = nullptr;  // the key Kill(target) matches
    const void* bound = nullptr;   // the object a helper writes into: its destruction kills the tween
    std::function<void()> onComplete, onUpdate, onKill;
    std::unique_ptr<TweenValue> value;  // none for delayed calls and sequences

    // Sequence timeline.
    std::vector<SequenceEntry> entries;  // sorted by `at`, insertion order among equals
    double length = 0.0;                 // end of the timeline so far
    double lastPartAt = 0.0;             // where the part added last starts (Join)
    double cursor = 0.0;                 // time inside the current loop
    int64_t loopIndex = 0;

    // Play state.
    double position = 0.0;  // seconds played, delay included
    bool started = false;   // the delay is over and the start value read
    bool completed = false;
    bool paused = false;
    TweenCore* parent = nullptr;  // the sequence playing it
};

// The live tween a handle names, or null.
TweenCore* Resolve(uint32_t index, uint32_t generation);
TweenCore* Root(TweenCore* core);
void KillCore(TweenCore* core, bool complete);
// Seconds a part fills in its sequence: delay plus its loops.
double Span(const TweenCore& core);
void SetTarget(TweenCore& core, const void* target);
void SetBound(TweenCore& core, const void* object);

}  // namespace engine::detail
