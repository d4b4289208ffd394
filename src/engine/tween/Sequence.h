#pragma once
// A timeline of tweens and callbacks, played as one tween (Tweens::NewSequence).
//
//   Sequence s = Tweens::NewSequence({.onComplete = done});
//   s.Append(Tweens::Scale(tr, 1.2f, 0.2f)).Append(Tweens::Scale(tr, 1.0f, 0.05f));
//   s.Insert(0.0f, fadeIn);
//
// Append places a part at the current end of the timeline (inserted parts included), Join at the
// start of the part added last, Insert at a time. A part's delay and loops are part of its span;
// a part that loops forever plays once. A part reads its start value when the timeline reaches
// it, so consecutive parts on one value chain. Parts are added before the sequence first plays.
// When a looping sequence restarts, its parts are put back to their start values, last first.
#include "engine/tween/Tween.h"

#include <functional>

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;

    Sequence& Append(const Tween& part);
    Sequence& Join(const Tween& part);
    Sequence& Insert(float atSeconds, const Tween& part);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

private:
    friend class Tweens;
    Sequence(uint32_t index, uint32_t generation) : Tween(index, generation) {}
};

}  // namespace engine
