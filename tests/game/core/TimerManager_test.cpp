/*
 * Drives TimerManager by calling Update with chosen frame lengths and counting the firings,
 * completions and releases that follow. A timer is keyed by its owner's address, waits out its
 * delay, then fires once per interval until its number of times is used up or it is released.
 * Without a delay, the first firing already happens inside StartTimer. The later tests cover
 * callbacks that start or release timers while an update pass is running.
 */
#include "CoreWorld.h"

#include "game/ui/ExtendsUtil.h"
#include "game/core/TimerManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TimerTest : public CoreWorld {
protected:
    // Bound when the fixture is constructed and used for the whole test, so a test must not
    // replace the manager's instance midway.
    TimerManager& timers = TimerManager::Instance();
    int owner = 0;  // any object can own a timer; its address is the key
    int fired = 0;
    int completed = 0;
    int released = 0;

    // StartTimer takes the delay between the firing action and the completion action, not next to
    // the interval, so the order differs from this helper's parameters.
    void Start(float interval, int times, float delay) {
        timers.StartTimer(&owner, interval, times, [this] { ++fired; }, delay, [this] { ++completed; },
                          [this] { ++released; });
    }
    // Fires counted in each of the frames given by their lengths.
    std::vector<int> FiresPerFrame(std::initializer_list<float> frames) {
        // The count is taken before each Update, so firings from the start call do not show up in
        // the result.
        std::vector<int> out;
        for (float dt : frames) {
            const int before = fired;
            timers.Update(dt);
            out.push_back(fired - before);
        }
        return out;
    }
};

TEST_F(TimerTest, RepeatingWithoutDelayFiresInTheStartCallThenOncePerInterval) {
    Start(1.0f, -1, 0.0f);
    EXPECT_EQ(fired, 1) << "the first firing belongs to the start call";
    EXPECT_EQ(FiresPerFrame({0.5f, 0.5f, 0.5f, 0.5f}), (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(timers.Find(&owner)->State(), TState::Running);
    EXPECT_EQ(completed, 0);
}

TEST_F(TimerTest, ALongFrameFiresOnceAndTheSurplusComesOnePerFrame) {
    Start(1.0f, -1, 0.0f);
    fired = 0;
    // The frame covers two intervals, but one firing takes off just 1.0 and the remaining 1.5 is
    // carried into the next frames.
    EXPECT_EQ(FiresPerFrame({2.5f}), std::vector<int>{1});
    EXPECT_FLOAT_EQ(timers.Find(&owner)->CurDur(), 1.5f);
    // 1.75 -> fire, 1.0 (equal counts as reached) -> fire, 0.25 -> nothing.
    EXPECT_EQ(FiresPerFrame({0.25f, 0.25f, 0.25f}), (std::vector<int>{1, 1, 0}));
}

// The delay takes 1.0 of the 2.5 s and fires, and the remaining 1.5 reaches the interval and fires
// again. The 0.5 left over grows to 0.75 in the next frame, which is not enough.
TEST_F(TimerTest, TheFrameTheDelayEndsMayAlsoFireAnInterval) {
    Start(1.0f, -1, 1.0f);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(FiresPerFrame({2.5f, 0.25f}), (std::vector<int>{2, 0}));
}

TEST_F(TimerTest, OneShotWithDelayRunsItsCompletionOnceAtTheEndOfTheDelay) {
    timers.StartTimer(&owner, 1.0f, 1, nullptr, 3.0f, [this] { ++completed; }, nullptr);
    EXPECT_EQ(FiresPerFrame({1.0f, 1.0f}), (std::vector<int>{0, 0}));
    EXPECT_EQ(completed, 0);
    timers.Update(1.0f);
    EXPECT_EQ(completed, 1);
    // A finished timer stays in the manager and can still be found. It is just marked Invalid and
    // no longer counts time.
    EXPECT_EQ(timers.Find(&owner)->State(), TState::Invalid);
    timers.Update(5.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TimerTest, OneShotWithoutDelayFinishesInsideTheStartCall) {
    std::vector<std::string> order;
    timers.StartTimer(&owner, 1.0f, 1, [&] { order.push_back("fire"); }, 0.0f, [&] { order.push_back("done"); },
                      nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"fire", "done"}));
    EXPECT_EQ(timers.Find(&owner)->State(), TState::Invalid);
}

// Zero behaves like -1: one firing in the start call and one in each of the ten frames make 11,
// with no completion.
TEST_F(TimerTest, ZeroTimesNeverCompletes) {
    Start(0.5f, 0, 0.0f);
    for (int i = 0; i < 10; ++i) timers.Update(0.5f);
    EXPECT_EQ(fired, 11);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(timers.Find(&owner)->State(), TState::Running);
}

// The second start replaces the action, the number of times and the elapsed time in one go. Its
// delay ends after 2 + 1 s with the first firing, and the next second brings the other.
TEST_F(TimerTest, StartingAgainInTheDelayRestartsFromZeroWithTheNewSettings) {
    Start(1.0f, -1, 3.0f);
    timers.Update(2.0f);
    int newFired = 0;
    timers.StartTimer(&owner, 1.0f, 2, [&] { ++newFired; }, 3.0f, nullptr, nullptr);
    EXPECT_EQ(timers.Count(), 1u) << "one timer per owner";
    timers.Update(2.0f);  // 4 s after the first start: the old delay would have ended
    EXPECT_EQ(fired + newFired, 0);
    timers.Update(1.0f);
    timers.Update(1.0f);
    EXPECT_EQ(newFired, 2);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(completed, 0) << "the old completion action is discarded";
    EXPECT_EQ(released, 0) << "and so is the old release action";
}

// Resuming goes to Running even if the delay was not over, but the 0.5 s already counted are kept.
// Adding 1.5 s reaches the 2 s delay, which no longer matters, and another 1.0 s reaches the 3 s
// interval.
TEST_F(TimerTest, PausedInTheDelayResumesTowardsTheIntervalAndSkipsTheDelayFiring) {
    Start(3.0f, -1, 2.0f);
    timers.Update(0.5f);
    timers.PauseTimer(&owner);
    EXPECT_EQ(FiresPerFrame({5.0f}), std::vector<int>{0}) << "paused time does not count";
    timers.ResumeTimer(&owner);
    EXPECT_EQ(timers.Find(&owner)->State(), TState::Running);
    EXPECT_EQ(FiresPerFrame({1.5f}), std::vector<int>{0}) << "2 s counted: the delay's end passes silently";
    EXPECT_EQ(FiresPerFrame({1.0f}), std::vector<int>{1}) << "3 s counted: the interval is reached";
}

TEST_F(TimerTest, OwnersWithoutATimerAreIgnored) {
    int stranger = 0;
    timers.PauseTimer(&stranger);
    timers.ResumeTimer(&stranger);
    timers.ReleaseTimer(&stranger);
    EXPECT_EQ(timers.Count(), 0u);
    EXPECT_EQ(timers.Find(&stranger), nullptr);
}

TEST_F(TimerTest, ReleaseRunsTheReleaseActionOnceAndForgetsTheTimer) {
    Start(1.0f, -1, 0.0f);
    ExtendsUtil::ReleaseTimer(&owner);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(timers.Find(&owner), nullptr);
    timers.Update(5.0f);
    // The one firing is from the start call; the 5 s after the release add nothing.
    EXPECT_EQ(fired, 1);
    ExtendsUtil::ReleaseTimer(&owner);
    EXPECT_EQ(released, 1);
}

// Timer a runs first and, in the second pass, releases b and starts c. The pass works on the
// timers it began with, so b fires once more and c has to wait. In the third pass b is gone and c
// reaches the end of its delay.
TEST_F(TimerTest, TheUpdatePassRunsOverTheTimersAsTheyWereWhenItBegan) {
    int first = 0, second = 0, late = 0;
    int a = 0, b = 0, c = 0;
    timers.StartTimer(&a, 1.0f, -1, [&] {
        ++first;
        if (first == 2) {
            timers.ReleaseTimer(&b);  // later in this pass: still updated this frame
            timers.StartTimer(&c, 1.0f, -1, [&] { ++late; }, 1.0f);  // first update next frame
        }
    }, 1.0f);
    timers.StartTimer(&b, 1.0f, -1, [&] { ++second; }, 1.0f);
    timers.Update(1.0f);
    timers.Update(1.0f);
    EXPECT_EQ(second, 2) << "released during the pass, it still fired in it";
    EXPECT_EQ(late, 0);
    timers.Update(1.0f);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(late, 1);
}

// The callback replaces its own timer while that timer is firing. The old run must not touch the
// new one afterwards: its remaining two firings and its completion are dropped, and the new 2 s
// delay starts from zero.
TEST_F(TimerTest, ACallbackMayRestartOrReleaseItsOwnTimer) {
    int restarted = 0;
    timers.StartTimer(&owner, 1.0f, 3, [&] {
        ++fired;
        timers.StartTimer(&owner, 2.0f, -1, [&] { ++restarted; }, 2.0f);
    }, 1.0f, [&] { ++completed; }, nullptr);
    timers.Update(1.0f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(timers.Find(&owner)->State(), TState::WaitDelay) << "the restart owns the timer now";
    timers.Update(2.0f);
    EXPECT_EQ(restarted, 1);
    EXPECT_EQ(completed, 0);

    int other = 0;
    // With no delay the callback runs inside StartTimer, so the timer is released before that call
    // returns and must not be put back.
    timers.StartTimer(&other, 1.0f, -1, [&] { timers.ReleaseTimer(&other); }, 0.0f);
    EXPECT_EQ(timers.Find(&other), nullptr);
}

TEST_F(TimerTest, ReleaseAllRunsEveryReleaseAction) {
    int a = 0, b = 0;
    timers.StartTimer(&a, 1.0f, -1, nullptr, 0.0f, nullptr, [&] { ++released; });
    timers.StartTimer(&b, 1.0f, -1, nullptr, 0.0f, nullptr, [&] { ++released; });
    timers.ReleaseAll();
    EXPECT_EQ(released, 2);
    EXPECT_EQ(timers.Count(), 0u);
}

}  // namespace
