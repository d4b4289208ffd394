#include "game/core/TimerManager.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <utility>

namespace {
constexpr size_t kReservedTimers = 64;

// Ends a call into the service also when a callback throws, so retired timers are still freed.
template <class F>
struct OnExit {
    F f;
    ~OnExit() { f(); }
};
template <class F>
OnExit(F) -> OnExit<F>;
}  // namespace

TimerManager::TimerManager() {
    _timers.reserve(kReservedTimers);
    _onUpdate.reserve(kReservedTimers);
    pass_.reserve(kReservedTimers);
    retired_.reserve(8);
}

TimerManager::~TimerManager() = default;

void TimerManager::StartTimer(const void* owner, float interval, int times, Action callback, float delay) {
    StartTimer(owner, interval, times, std::move(callback), delay, nullptr, nullptr);
}

void TimerManager::StartTimer(const void* owner, float interval, int times, Action callback, float delay,
                              Action onCompleted, Action onRelease) {
    ENGINE_FAIL_COND_MSG(owner == nullptr, "TimerManager.StartTimer needs an owner object for the timer.");
    Timer* timer = nullptr;
    if (auto it = _timers.find(owner); it != _timers.end()) {
        timer = it->second.get();
    } else {
        auto created = std::make_unique<Timer>();
        timer = created.get();
        _timers.emplace(owner, std::move(created));
        _onUpdate.push_back(timer);
    }
    ++callDepth_;  // the timer may fire (and be released by its own callback) inside Start
    OnExit end{[this] { EndCall(); }};
    timer->Start(interval, times, std::move(callback), delay, std::move(onCompleted), std::move(onRelease));
}

void TimerManager::Update(float dt) {
    ENGINE_FAIL_COND_MSG(updating_, "TimerManager.Update must not run from inside a timer callback.");
    updating_ = true;
    ++callDepth_;
    OnExit end{[this] {
        pass_.clear();
        updating_ = false;
        EndCall();
    }};
    pass_.assign(_onUpdate.begin(), _onUpdate.end());  // no allocation once the capacity is there
    for (Timer* timer : pass_) timer->Update(dt);
}

void TimerManager::PauseTimer(const void* owner) {
    if (auto it = _timers.find(owner); it != _timers.end()) it->second->Pause();
}

void TimerManager::ResumeTimer(const void* owner) {
    if (auto it = _timers.find(owner); it != _timers.end()) it->second->Resume();
}

void TimerManager::ReleaseTimer(const void* owner) {
    auto it = _timers.find(owner);
    if (it == _timers.end()) return;
    std::unique_ptr<Timer> timer = std::move(it->second);
    _timers.erase(it);
    _onUpdate.erase(std::find(_onUpdate.begin(), _onUpdate.end(), timer.get()));
    // Forgotten before its release action runs, so the action may start a fresh timer for the owner.
    ++callDepth_;
    OnExit end{[this] { EndCall(); }};
    Timer* released = timer.get();
    Retire(std::move(timer));
    released->Release();
}

void TimerManager::ReleaseAll() {
    auto timers = std::move(_timers);
    _timers.clear();
    _onUpdate.clear();
    ++callDepth_;
    OnExit end{[this] { EndCall(); }};
    const size_t first = retired_.size();
    for (auto& [owner, timer] : timers) Retire(std::move(timer));
    const size_t last = retired_.size();
    // Release actions run after every timer is retired: one may start new timers freely.
    for (size_t i = first; i < last; ++i) retired_[i]->Release();
}

const Timer* TimerManager::Find(const void* owner) const {
    auto it = _timers.find(owner);
    return it == _timers.end() ? nullptr : it->second.get();
}

void TimerManager::Retire(std::unique_ptr<Timer> timer) { retired_.push_back(std::move(timer)); }

void TimerManager::EndCall() {
    if (--callDepth_ == 0 && !retired_.empty()) retired_.clear();
}
