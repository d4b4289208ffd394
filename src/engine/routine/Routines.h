#pragma once
// The scheduler of routines (see Routine.h), called by the loop in two phases of the frame:
//   Update -> RunNextFramePhase (NextFrame, Seconds, RealSeconds, Until) -> tweens -> LateUpdate
//   -> draw -> RunEndOfFramePhase (EndOfFrame) -> deferred destroys.
//
// Rules every routine can rely on:
// - Start runs the routine at once, up to its first wait.
// - A frame resumes a routine at most once per phase; a routine that starts waiting during a
//   phase is resumed in the next run of its phase, never the same one. NextFrame and the timed
//   waits always skip to a later frame (Time::frameCount must have moved on).
// - A routine owned by a component stops (its frame is destroyed) when the component is
//   destroyed. While the owner's object is inactive or the component disabled the routine holds:
//   it is not resumed, predicates are not asked and timed waits do not count down; it goes on
//   where it was when the owner is active and enabled again.
// - A routine started with no owner lives until it ends or is stopped.
// - An exception that leaves a routine is logged (Log::Error) and ends that routine only.
#include "engine/routine/Routine.h"

#include <cstddef>
#include <cstdint>

namespace engine {

class Component;

// Names a started routine; stays safe to use after the routine has ended (it is then not running).
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    // Stops the routine; its coroutine frame (and every child's) is destroyed at once, or as soon
    // as it hands control back when it stops itself.
    void Stop() const;
    bool operator==(const RoutineHandle&) const = default;

private:
    friend class Routines;
    RoutineHandle(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
    uint32_t index_ = UINT32_MAX;
    uint32_t generation_ = 0;
};

class Routines {
public:
    // Runs `routine` up to its first wait and keeps it going frame by frame. `owner` may be null.
    static RoutineHandle Start(Component* owner, Routine routine);
    static void Stop(RoutineHandle handle);
    static void StopAll(Component* owner);

    // Frame phases, called by the loop.
    static void RunNextFramePhase();
    static void RunEndOfFramePhase();

    // Routines started and not yet ended.
    static size_t Count();
    // Stops every routine at once. Tests and the engine's reset start here.
    static void Reset();

private:
    friend class RoutineHandle;
    static bool IsRunning(RoutineHandle handle);
};

}  // namespace engine
