#include "game/ui/TipsManager.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

void TipsManager::Init() {}

void TipsManager::ShowTips(const std::string& tip, float durationTime) {
    tip_ = tip;
    duration_ = durationTime;
    engine::Log::Info("tip: {} ({} s)", tip, durationTime);
    engine::Tweens::Kill(this);
    // The tip goes after its time in real seconds: a paused game still clears its toasts.
    auto clear = engine::Tweens::DelayedCall(durationTime, [this] { tip_.clear(); }, true);
    clear.SetTarget(this);
}
