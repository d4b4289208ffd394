#include "game/analytics/CloudAnalyticsManager.h"

#include "engine/tween/Tweens.h"

void CloudAnalyticsManager::Init(std::function<void()> cb) {
    if (!cb) return;
    engine::Tweens::DelayedCall(0.0f, std::move(cb), true);
}
