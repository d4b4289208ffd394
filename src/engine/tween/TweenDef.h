#pragma once
// The settings of a tween, with their defaults, for call sites that read like the rule:
//   Tweens::LocalMoveY(tr, -600.0f, 0.8f, {.ease = Ease::InOutBack, .onComplete = [] { ... }});
// The same settings can be chained on the returned handle (SetEase, SetDelay, OnComplete, ...).
#include "engine/tween/Ease.h"

#include <functional>

namespace engine {

enum class LoopType {
    Restart,      // every loop plays from the start value to the end value
    Yoyo,         // odd loops play backwards
    Incremental,  // every loop goes on from where the last one ended (endless turns)
};

struct TweenDef {
    Ease ease = kDefaultEase;  // sequences ignore it: their parts carry their own
    float delay = 0.0f;        // seconds before the tween starts (and reads its start value)
    int loops = 1;             // -1 loops forever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;            // real time: Time::timeScale does not slow or hold it
    const void* target = nullptr;     // key for Tweens::Kill(target); helpers set their object
    std::function<void()> onComplete;  // once, when the last loop ends (or on Complete)
    std::function<void()> onUpdate;    // after every step that changed the value
    std::function<void()> onKill;      // when the tween goes away, whether completed or killed
};

}  // namespace engine
