// The routine scheduler.
//
// Each started routine is one task: the root coroutine frame (owning its children through the
// Routine objects they are awaited from), the innermost frame that waits (the leaf) and what it
// waits for. Tasks live in slots reused through a free list; a handle is (slot, generation), so a
// handle to an ended routine never reaches a new one.
//
// A waiting task sits in exactly one of two lists, by the phase that may resume it. A phase swaps
// its list out and walks that snapshot, so a task that parks again (or a new one) lands in the
// fresh list and waits for the next run of the phase. Lists keep their capacity: the steady state
// allocates nothing. A stopped task is freed at once and its list entries go stale (generation).
#include "engine/routine/Routines.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

namespace detail {

struct RoutineTask {
    Routine::Handle root;
    std::coroutine_handle<> leaf;
    Component* owner = nullptr;
    uint32_t index = 0;
    uint32_t generation = 1;
    RoutineWait wait = RoutineWait::NextFrame;
    float seconds = 0.0f;
    double elapsed = 0.0;  // seconds counted towards a timed wait
    const std::function<bool()>* until = nullptr;
    int64_t parkedFrame = 0;  // Time::frameCount when the wait began
    bool live = false;
    bool running = false;  // one of its frames is executing right now
    bool stopped = false;
};

}  // namespace detail

namespace {

using detail::RoutineTask;
using detail::RoutineWait;

// Frame times are float sums; a wait within this of its length counts as over, so that three
// frames of 0.1 s end a wait of 0.3 s.
constexpr double kTimeEpsilon = 1e-5;

struct Entry {
    RoutineTask* task;
    uint32_t generation;
};

struct SchedulerState {
    std::vector<std::unique_ptr<RoutineTask>> slots;
    std::vector<uint32_t> freeSlots;
    std::vector<Entry> frameWaiters;  // NextFrame, Seconds, RealSeconds, Until
    std::vector<Entry> endWaiters;    // EndOfFrame
    std::vector<Entry> processing;    // the snapshot a phase walks
    std::vector<RoutineTask*> runningStack;
    std::unordered_map<Component*, int> owners;  // live tasks per owner: the destroy hook's filter
    size_t liveCount = 0;
    bool inPhase = false;
    bool hookInstalled = false;
};

// Never destroyed: components may stop routines from their destructors at process exit.
SchedulerState& S() {
    static SchedulerState* state = new SchedulerState;
    return *state;
}

bool IsCurrent(const Entry& e) {
    return e.task->live && !e.task->stopped && e.task->generation == e.generation;
}

std::string Describe(const RoutineTask& task) {
    if (!task.owner) return "routine without owner";
    if (task.stopped) return "stopped routine";  // its owner may be gone already
    GameObject* object = task.owner->gameObject();
    return fmt::format("routine of {} on '{}'", task.owner->TypeName(), object ? object->Path() : "?");
}

void InstallHook() {
    SchedulerState& s = S();
    if (s.hookInstalled) return;
    s.hookInstalled = true;
    Scene::AddComponentDestroyedHook([](Component* component) { Routines::StopAll(component); });
}

RoutineTask* Allocate() {
    SchedulerState& s = S();
    RoutineTask* task;
    if (!s.freeSlots.empty()) {
        task = s.slots[s.freeSlots.back()].get();
        s.freeSlots.pop_back();
    } else {
        s.slots.push_back(std::make_unique<RoutineTask>());
        task = s.slots.back().get();
        task->index = static_cast<uint32_t>(s.slots.size() - 1);
    }
    task->live = true;
    task->running = false;
    task->stopped = false;
    task->until = nullptr;
    task->elapsed = 0.0;
    ++s.liveCount;
    return task;
}

// Ends the task: bookkeeping first, then the frames, whose destructors may start or stop others.
void Free(RoutineTask* task) {
    SchedulerState& s = S();
    Routine::Handle root = std::exchange(task->root, {});
    if (task->owner) {
        auto it = s.owners.find(task->owner);
        if (it != s.owners.end() && --it->second <= 0) s.owners.erase(it);
    }
    task->owner = nullptr;
    task->leaf = {};
    task->until = nullptr;
    task->live = false;
    ++task->generation;
    --s.liveCount;
    s.freeSlots.push_back(task->index);
    if (root) root.destroy();
}

void StopTask(RoutineTask* task) {
    if (!task->live || task->stopped) return;
    task->stopped = true;
    // A routine that stops itself is freed when it hands control back (see Resume).
    if (!task->running) Free(task);
}

void Resume(RoutineTask* task) {
    SchedulerState& s = S();
    task->running = true;
    s.runningStack.push_back(task);
    task->leaf.resume();
    s.runningStack.pop_back();
    task->running = false;

    if (task->root.done()) {
        if (std::exception_ptr error = task->root.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Error("Routine ended by an exception ({}): {}", Describe(*task), e.what());
            } catch (...) {
                Log::Error("Routine ended by an exception ({}): unknown exception", Describe(*task));
            }
        }
        Free(task);
    } else if (task->stopped) {
        Free(task);
    }
}

// Decides whether a task waiting in the next-frame list goes on now; counts its timed wait.
bool ReadyForNextFrame(RoutineTask* task) {
    if (Time::frameCount <= task->parkedFrame) return false;
    switch (task->wait) {
        case RoutineWait::NextFrame:
        case RoutineWait::EndOfFrame:
            return true;
        case RoutineWait::Seconds:
            task->elapsed += Time::deltaTime;
            return task->elapsed + kTimeEpsilon >= task->seconds;
        case RoutineWait::RealSeconds:
            task->elapsed += Time::unscaledDeltaTime;
            return task->elapsed + kTimeEpsilon >= task->seconds;
        case RoutineWait::Until:
            try {
                return !task->until || !*task->until || (*task->until)();
            } catch (const std::exception& e) {
                Log::Error("Routine ended by an exception in its Until predicate ({}): {}", Describe(*task), e.what());
            } catch (...) {
                Log::Error("Routine ended by an exception in its Until predicate ({})", Describe(*task));
            }
            StopTask(task);
            return false;
    }
    return false;
}

void RunPhase(std::vector<Entry>& list, bool endOfFrame, const char* name) {
    SchedulerState& s = S();
    if (s.inPhase) {
        Log::Error("Routines::{} called while a routine phase runs; ignored", name);
        return;
    }
    s.inPhase = true;
    s.processing.swap(list);
    // Index loop: resuming may start routines (they append to `list`, never to the snapshot).
    for (size_t i = 0; i < s.processing.size(); ++i) {
        Entry e = s.processing[i];
        if (!IsCurrent(e)) continue;
        RoutineTask* task = e.task;
        if (task->owner && !task->owner->isActiveAndEnabled()) {
            list.push_back(e);  // holds while the owner is inactive or disabled
            continue;
        }
        bool ready = endOfFrame || ReadyForNextFrame(task);
        if (!IsCurrent(e)) continue;  // its predicate threw
        if (!ready) {
            list.push_back(e);
            continue;
        }
        Resume(task);
    }
    s.processing.clear();
    s.inPhase = false;
}

template <class Fn> void ForEachCurrent(std::vector<Entry>& list, Fn&& fn) {
    for (size_t i = 0; i < list.size(); ++i)
        if (IsCurrent(list[i])) fn(list[i].task);
}

}  // namespace

namespace detail {

void ParkRoutine(RoutineTask* task, std::coroutine_handle<> leaf, RoutineWait wait, float seconds,
                 const std::function<bool()>* until) {
    if (!task) {
        // Only a routine run by the scheduler knows where to wait; this one never resumes.
        Log::Error("A Routine awaited a wait without being started by Routines::Start; it will never resume");
        return;
    }
    task->leaf = leaf;
    task->wait = wait;
    task->seconds = seconds;
    task->elapsed = 0.0;
    task->until = until;
    task->parkedFrame = Time::frameCount;
    if (task->stopped) return;  // freed once it hands control back
    SchedulerState& s = S();
    (wait == RoutineWait::EndOfFrame ? s.endWaiters : s.frameWaiters).push_back({task, task->generation});
}

}  // namespace detail

RoutineHandle Routines::Start(Component* owner, Routine routine) {
    Routine::Handle root = routine.Release();
    if (!root) {
        Log::Error("Routines::Start: the Routine is empty (already started or moved from)");
        return {};
    }
    if (owner && owner->IsDestroyed()) {
        Log::Error("Routines::Start: the owner {} is already destroyed; the routine does not run", owner->TypeName());
        root.destroy();
        return {};
    }
    SchedulerState& s = S();
    if (owner) {
        InstallHook();
        ++s.owners[owner];
    }
    RoutineTask* task = Allocate();
    task->root = root;
    task->leaf = root;
    task->owner = owner;
    root.promise().task = task;
    RoutineHandle handle(task->index, task->generation);
    Resume(task);
    return handle;
}

bool Routines::IsRunning(RoutineHandle handle) {
    SchedulerState& s = S();
    if (handle.index_ >= s.slots.size()) return false;
    const RoutineTask& task = *s.slots[handle.index_];
    return task.live && !task.stopped && task.generation == handle.generation_;
}

void Routines::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    StopTask(S().slots[handle.index_].get());
}

void Routines::StopAll(Component* owner) {
    SchedulerState& s = S();
    if (!owner || !s.owners.contains(owner)) return;
    auto stopOwned = [owner](RoutineTask* task) {
        if (task->owner == owner) StopTask(task);
    };
    ForEachCurrent(s.frameWaiters, stopOwned);
    ForEachCurrent(s.endWaiters, stopOwned);
    ForEachCurrent(s.processing, stopOwned);
    for (size_t i = 0; i < s.runningStack.size(); ++i) stopOwned(s.runningStack[i]);
}

void Routines::RunNextFramePhase() { RunPhase(S().frameWaiters, false, "RunNextFramePhase"); }

void Routines::RunEndOfFramePhase() { RunPhase(S().endWaiters, true, "RunEndOfFramePhase"); }

size_t Routines::Count() { return S().liveCount; }

void Routines::Reset() {
    SchedulerState& s = S();
    if (!s.runningStack.empty() || s.inPhase) {
        Log::Error("Routines::Reset called from inside a routine; ignored");
        return;
    }
    // Destructors of routine frames may start new routines; a few passes catch those too.
    for (int pass = 0; pass < 4 && s.liveCount > 0; ++pass)
        for (size_t i = 0; i < s.slots.size(); ++i)
            if (s.slots[i]->live) Free(s.slots[i].get());
    if (s.liveCount > 0) Log::Error("Routines::Reset: routines kept starting while being reset");
    s.frameWaiters.clear();
    s.endWaiters.clear();
    s.processing.clear();
    s.owners.clear();
}

bool RoutineHandle::IsRunning() const { return Routines::IsRunning(*this); }

void RoutineHandle::Stop() const { Routines::Stop(*this); }

}  // namespace engine
