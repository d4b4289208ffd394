#pragma once
// One owner's timer: an optional initial delay, then a firing every `_interval` seconds until it
// has fired `_times` times (0 or less: forever). Driven by TimerManager once per frame; at most
// one interval firing per frame, the surplus of a long frame kept for the next frames.
#include <cstdint>
#include <functional>

enum class TState : int32_t {
    Invalid = 0,    // finished or never started
    WaitDelay = 1,  // counting the initial delay
    Running = 2,    // counting intervals
    Pause = 3,
};

class Timer {
public:
    using Action = std::function<void()>;

    // (Re)starts with new settings; fires at once, inside this call, when `delay` <= 0.
    void Start(float interval, int times, Action callback, float delay, Action onCompleted, Action onRelease);
    void Update(float dt);

    void Pause();
    void Resume();
    void Stop() { _curState = TState::Invalid; }
    void Reset() {
        _curDur = 0.0f;
        _doTimes = 0;
    }
    // Runs the release action; the state is left as it is.
    void Release();

    TState State() const { return _curState; }
    int DoTimes() const { return _doTimes; }
    float CurDur() const { return _curDur; }

private:
    // Runs the callback and counts the firing. False when the callback restarted this timer:
    // the new start then owns the state and nothing of the old run may follow.
    bool Fire();
    // Completes the run when the count is reached; false when the callback restarted the timer.
    bool CompleteIfDone();
    // Runs `action` so that a restart from inside it cannot destroy the function while it runs.
    bool RunGuarded(Action& action);

    TState _curState = TState::Invalid;
    float _interval = 0.0f;
    float _delay = 0.0f;
    int _times = 0;
    int _doTimes = 0;
    float _curDur = 0.0f;
    Action _callback;
    Action _onCompleted;
    Action _onRelease;
    uint32_t startCount_ = 0;  // tells a restart from inside a callback
};
