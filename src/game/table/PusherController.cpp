/*
 * Drives the plate's Animator by triggers and freezes it while the game is held. A push-all hands
 * its callback to whichever comes first, the clip's end event or the watching routine.
 */
#include "game/table/PusherController.h"

#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/ui/UIManager.h"

#include "engine/core/Log.h"

void PusherController::Awake() {
    animator = gameObject()->GetComponent<engine::Animator>();
    if (animator == nullptr) engine::Log::Error("PusherController: {} carries no Animator", gameObject()->name());
}

void PusherController::Update() {
    if (animator == nullptr) return;
    const bool pause = UIManager::NeedGamePause();
    // mStop remembers the last state, so the speed is written only when the hold begins or ends.
    if (pause && !mStop) {
        animator->speed = 0.0f;
        mStop = true;
    } else if (!pause && mStop) {
        animator->speed = 1.0f;
        mStop = false;
    }
}

void PusherController::Fire(const char* trigger) {
    if (animator == nullptr) return;
    // Already in that motion: a second trigger would restart the clip and make the plate jump.
    if (animator->CurrentStateName() == trigger) return;
    animator->SetTrigger(trigger);
}

void PusherController::startPush() {
    engine::Log::Debug("startPush");
    GameData* data = GameDataManager::UserData();
    Fire(data != nullptr && data->IsCrazyTimeState ? kCrazyTime : kNormal);
}

void PusherController::stopPush() { Fire(kStop); }

void PusherController::startPushAll(std::function<void()> callback) {
    // Sets the trigger directly, without the check in Fire. A callback still pending is replaced
    // uncalled, and the old watcher is stopped so that it cannot take the new one.
    if (animator != nullptr) animator->SetTrigger(kPushAll);
    pushAllback = std::move(callback);
    mWatch.Stop();
    mWatch = engine::Routines::Start(this, WatchPushAll());
}

void PusherController::pushAllEnd() {
    engine::Log::Debug("push_all");
    // Emptied before the call, so the other path finds nothing to run and the callback may itself
    // start a new push-all.
    auto callback = std::move(pushAllback);
    pushAllback = nullptr;
    if (callback) callback();
}

void PusherController::OnAnimationEvent(const std::string& name) {
    if (name == kPushAllEndEvent) pushAllEnd();
}

engine::Routine PusherController::WatchPushAll() {
    // The state does not change at once after the trigger; without this wait the loop below could
    // end before the clip began.
    co_await engine::Until([this] { return animator == nullptr || animator->CurrentStateName() == kPushAll; });
    while (animator != nullptr && animator->CurrentStateName() == kPushAll) co_await engine::Seconds(kWatchSeconds);
    auto callback = std::move(pushAllback);
    pushAllback = nullptr;
    if (callback) callback();
}
