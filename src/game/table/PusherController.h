#pragma once
// The pusher plate: its sweep lives in the animation state machine on the same object, driven by
// the triggers "normal", "crazy_time", "push_all" and "stop". The plate holds still (playback
// speed 0) while the game is paused. A push-all sweep runs its callback once when it is over,
// either from the event at the end of its clip or from the watch on the state's name.
#include "game/core/MonoSingleton.h"

#include "engine/anim/Animator.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Routines.h"

#include <functional>
#include <string>

class PusherController : public MonoSingleton<PusherController>, public engine::AnimationEventReceiver {
    ENGINE_COMPONENT(PusherController)
public:
    static constexpr const char* kNormal = "normal";
    static constexpr const char* kCrazyTime = "crazy_time";
    static constexpr const char* kPushAll = "push_all";
    static constexpr const char* kStop = "stop";
    // The event at the end of the push-all clip.
    static constexpr const char* kPushAllEndEvent = "pushAllEnd";
    static constexpr float kWatchSeconds = 0.2f;

    engine::Animator* animator = nullptr;
    std::function<void()> pushAllback;
    bool mStop = false;

    PusherController() = default;
    PusherController(const PusherController& other) : MonoSingleton(other) {}

    // "crazy_time" while Virur Oruz runs, else "normal".
    void startPush();
    void stopPush();
    void startPushAll(std::function<void()> callback);
    void pushAllEnd();

    void Awake() override;
    void Update() override;
    void OnAnimationEvent(const std::string& name) override;

private:
    void Fire(const char* trigger);
    engine::Routine WatchPushAll();
    engine::RoutineHandle mWatch;
};
