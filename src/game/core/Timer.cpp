#include "game/core/Timer.h"

#include "game/core/TimeUtil.h"

#include <utility>

void Timer::Start(float interval, int times, Action callback, float delay, Action onCompleted, Action onRelease) {
    ++startCount_;
    _curDur = 0.0f;
    _doTimes = 0;
    _times = times;
    _callback = std::move(callback);
    _interval = interval;
    _delay = delay;
    _onCompleted = std::move(onCompleted);
    _onRelease = std::move(onRelease);
    if (delay > 0.0f) {
        _curState = TState::WaitDelay;
    } else {
        _curState = TState::Running;
        if (!Fire()) return;
    }
    CompleteIfDone();
}

void Timer::Update(float dt) {
    if (_curState == TState::Invalid || _curState == TState::Pause) return;
    _curDur += dt;

    if (_curState == TState::WaitDelay && TimeUtil::FloatEqualsOrBeyond(_curDur, _delay)) {
        _curState = TState::Running;
        _curDur -= _delay;
        if (!Fire()) return;
        if (_times >= 1 && _doTimes >= _times) {
            CompleteIfDone();
            return;
        }
    }

    // Re-read: the delay callback may have paused or stopped this timer.
    if (_curState == TState::Running && TimeUtil::FloatEqualsOrBeyond(_curDur, _interval)) {
        _curDur -= _interval;
        if (!Fire()) return;
        CompleteIfDone();
    }
}

void Timer::Pause() {
    if (_curState != TState::Invalid) _curState = TState::Pause;
}

void Timer::Resume() {
    // Also from a pause taken during the delay: the delay firing is skipped, the time counted so
    // far goes towards the first interval.
    if (_curState == TState::Pause) _curState = TState::Running;
}

void Timer::Release() {
    if (_onRelease) RunGuarded(_onRelease);
}

bool Timer::Fire() {
    if (_callback && !RunGuarded(_callback)) return false;
    ++_doTimes;
    return true;
}

bool Timer::CompleteIfDone() {
    if (_times < 1 || _doTimes < _times) return true;
    if (_onCompleted && !RunGuarded(_onCompleted)) return false;
    _curState = TState::Invalid;
    return true;
}

bool Timer::RunGuarded(Action& action) {
    // Moving a std::function never allocates; the moved-out copy survives a restart that
    // reassigns the member while it runs.
    const uint32_t started = startCount_;
    Action running = std::move(action);
    try {
        running();
    } catch (...) {
        if (startCount_ == started) action = std::move(running);
        throw;
    }
    if (startCount_ != started) return false;
    action = std::move(running);
    return true;
}
