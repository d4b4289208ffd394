// The timer update and the event bus allocate nothing per frame. Counted by replacing the global
// allocation functions of this test program; the count is only read inside a Counting scope.
// GCC cannot see that the replaced new and delete below belong together.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include "CoreWorld.h"

#include "game/core/EventCenterManager.h"
#include "game/core/GameEvents.h"
#include "game/core/TimerManager.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

using Counting = AllocationScope;

class SteadyStateTest : public CoreWorld {};

TEST_F(SteadyStateTest, TimerFramesAllocateNothingOnceTheTimersExist) {
    auto& timers = TimerManager::Instance();
    int owners[40] = {};
    int fired = 0;
    for (int& o : owners) timers.StartTimer(&o, 0.02f, -1, [&fired] { ++fired; }, 0.02f);
    timers.Update(0.02f);  // first pass: the pass list takes its capacity
    Counting counting;
    for (int frame = 0; frame < 300; ++frame) timers.Update(0.02f);
    EXPECT_EQ(counting.Count(), 0);
    EXPECT_GT(fired, 40 * 250);
}

TEST_F(SteadyStateTest, EventsAllocateNothingWithOrWithoutListeners) {
    EventCenterManager::Send<NewDayEvent>();  // the bus itself exists
    int heard = 0;
    int listener = 0;
    EventCenterManager::Register<UpdateGoldEvent>(&listener, [&heard](const UpdateGoldEvent& e) { heard += e.AddValue; });

    Counting counting;
    for (int i = 0; i < 100; ++i) {
        EventCenterManager::Send<NewDayEvent>();       // nobody listens
        EventCenterManager::Send<BeginWallEvent>();    // never registered at all
        EventCenterManager::Send(UpdateGoldEvent{.AddValue = 1});
    }
    EXPECT_EQ(counting.Count(), 0);
    EXPECT_EQ(heard, 100);
}

}  // namespace
