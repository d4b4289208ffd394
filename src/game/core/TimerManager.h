#pragma once
// The frame-driven timer service: each owner object has at most one timer, keyed by the owner's
// address. The start-up object advances it once per frame with the frame time.
//
//   TimerManager::Instance().StartTimer(this, 1.0f, -1, [this] { Tick(); }, 0.0f);
//   ...
//   TimerManager::Instance().ReleaseTimer(this);   // when the owner goes away
//
// A frame's update pass runs over the timers as they were when it began: a timer created by a
// callback first updates in the next frame; one released during the pass stays alive to the end
// of it and still gets this frame's update if it comes later. Updating allocates nothing.
#include "game/core/Singleton.h"
#include "game/core/Timer.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

class TimerManager : public Singleton<TimerManager> {
public:
    using Action = Timer::Action;

    TimerManager();
    ~TimerManager();

    void StartTimer(const void* owner, float interval, int times, Action callback, float delay);
    // Restarting an owner's timer discards its old settings and progress; its old completion
    // and release actions do not run.
    void StartTimer(const void* owner, float interval, int times, Action callback, float delay, Action onCompleted,
                    Action onRelease);
    void Update(float dt);

    // No effect when the owner has no timer.
    void PauseTimer(const void* owner);
    void ResumeTimer(const void* owner);
    // Runs the release action and forgets the timer; no effect when the owner has none.
    void ReleaseTimer(const void* owner);
    void ReleaseAll();

    // The owner's timer, or null (for tests and the test driver).
    const Timer* Find(const void* owner) const;
    size_t Count() const { return _timers.size(); }

private:
    // Timers released while a callback of theirs may still be on the stack are kept here until
    // the outermost call into the service returns.
    void Retire(std::unique_ptr<Timer> timer);
    void EndCall();

    std::unordered_map<const void*, std::unique_ptr<Timer>> _timers;
    std::vector<Timer*> _onUpdate;  // update order = order of first creation
    std::vector<Timer*> pass_;      // the list as it was when this frame's pass began
    std::vector<std::unique_ptr<Timer>> retired_;
    int callDepth_ = 0;
    bool updating_ = false;
};
