// Routines: when each wait resumes within the frame, ownership by components, children,
// exceptions, stopping, and a steady state without allocation.
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Routines.h"
#include "engine/scene/Scene.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Filled by components and routines alike, so the order of entries shows the order in which the
// phases ran. SetUp empties it before a test.
std::vector<std::string> gLog;

// The frame count is read at the moment of the call. An entry made before the first Frame()
// carries @0, and one made during the first frame carries @1, because BeginFrame raises the count
// before anything else runs.
void Note(const std::string& what) { gLog.push_back(what + "@" + std::to_string(Time::frameCount)); }

// Logs its updates; a flag other routines can wait for.
class Ticker : public Component {
    ENGINE_COMPONENT(Ticker)
public:
    bool flag = false;
    // With the default -1 the flag stays down in the frames these tests run.
    int raiseFlagAtFrame = -1;
    void Update() override {
        // Logged before the flag is raised, so the "update" entry of that frame precedes the entry
        // of a routine that the flag releases.
        Note("update");
        if (Time::frameCount == raiseFlagAtFrame) flag = true;
    }
};

// A component that only owns routines.
class Owner : public Component {
    ENGINE_COMPONENT(Owner)
};

// Sets `*destroyed` when the routine's frame is destroyed (it ended or was stopped).
struct FrameGuard {
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

// Scene, routines and time are static state that outlives a single test, so they are reset on both
// sides of it. A routine or a time scale left behind would otherwise shift the frame numbers the
// next test expects.
class RoutinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::Reset();
        Routines::Reset();
        Time::Reset();
        gLog.clear();
    }
    void TearDown() override {
        Routines::Reset();
        Scene::Reset();
        Time::Reset();
    }
    // One frame in the loop's order, without drawing or tweens.
    static void Frame(float dt = 0.1f) {
        // Must come first: the phases below read the count and the delta that it sets.
        Time::BeginFrame(dt);
        Scene::RunUpdate();
        // NextFrame, Seconds, RealSeconds and Until waits resume here. As it follows RunUpdate, a
        // predicate already sees what components changed in the same frame.
        Routines::RunNextFramePhase();
        Scene::RunLateUpdate();
        Routines::RunEndOfFramePhase();
        // Last, so an object marked by GameObject::Destroy, and the routines its components own,
        // still take part in the frame being run.
        Scene::FlushDestroyed();
    }
    static void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
};

// The name is taken by value because a coroutine copies such parameters into its own frame. A
// reference to a temporary string would dangle after the first wait, when the caller's expression
// is long over.
Routine WaitNextFrame(std::string name) {
    Note(name + " begin");
    co_await NextFrame();
    Note(name + " next");
    co_await NextFrame();
    Note(name + " next");
}

Routine WaitEndOfFrame(std::string name) {
    Note(name + " begin");
    co_await EndOfFrame();
    Note(name + " end");
    co_await EndOfFrame();
    Note(name + " end");
}

// Logs nothing before the wait, so its single entry marks the frame in which the time was up.
Routine WaitSeconds(std::string name, float seconds) {
    co_await Seconds(seconds);
    Note(name + " seconds");
}

Routine WaitRealSeconds(std::string name, float seconds) {
    co_await RealSeconds(seconds);
    Note(name + " real");
}

Routine WaitFlag(std::string name, Ticker* ticker) {
    // The predicate keeps a plain pointer to the ticker, so the ticker has to exist for as long as
    // this wait can be polled.
    co_await Until([ticker] { return ticker->flag; });
    Note(name + " until");
}

// Starts two routines from its Update in frame 1.
class Starter : public Component {
    ENGINE_COMPONENT(Starter)
public:
    void Update() override {
        // Update runs in every frame; without this check a new pair of routines would start each
        // time and the log would fill with further entries.
        if (Time::frameCount != 1) return;
        Routines::Start(this, WaitNextFrame("N"));
        Routines::Start(this, WaitEndOfFrame("E"));
    }
};

}  // namespace

TEST_F(RoutinesTest, WaitsResumeInTheirPhaseOfTheFrame) {
    auto* ticker = GameObject::Create("T")->AddComponent<Ticker>();
    ticker->raiseFlagAtFrame = 2;
    Routines::Start(nullptr, WaitNextFrame("A"));
    Routines::Start(nullptr, WaitEndOfFrame("B"));
    Routines::Start(nullptr, WaitSeconds("C", 0.25f));
    // D waits on a flag that goes up in the Update of frame 2. The next-frame phase of that same
    // frame polls it, which puts "D until@2" after "A next@2", in the order the routines were
    // started.
    Routines::Start(nullptr, WaitFlag("D", ticker));
    Frames(3);

    const std::vector<std::string> expected = {
        "A begin@0", "B begin@0",                          // Start runs up to the first wait
        "update@1",  "A next@1",  "B end@1",               // after Update; after drawing
        "update@2",  "A next@2",  "D until@2", "B end@2",  // the flag raised in this Update
        "update@3",  "C seconds@3",                        // 0.3 s >= 0.25 s
    };
    EXPECT_EQ(gLog, expected);
    // A, B and D ended in frame 2 and C in frame 3. Ended routines no longer count.
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutinesTest, AWaitBegunDuringAPhaseResumesInTheNextRunOfThatPhase) {
    // Started from Update: NextFrame goes to the next frame, EndOfFrame to this frame's end.
    GameObject::Create("S")->AddComponent<Starter>();
    // N begins its wait in the Update of frame 1, and the next-frame phase runs right after that
    // Update. It must still not resume there: its entries come at 2 and 3, while E, waiting for a
    // phase later in the frame, gets its first one at 1.
    Frames(3);
    const std::vector<std::string> expected = {
        "N begin@1", "E begin@1", "E end@1",  // same frame, after drawing
        "N next@2",  "E end@2",               // each wait again: one run of its phase later
        "N next@3",
    };
    EXPECT_EQ(gLog, expected);
}

TEST_F(RoutinesTest, RoutineStartedInsideAPhaseWaitsForTheNextRun) {
    struct Chain {
        static Routine Inner() {
            Note("inner begin");
            co_await NextFrame();
            Note("inner next");
        }
        static Routine Outer() {
            co_await NextFrame();
            Note("outer next");
            // Outer is itself being resumed by the next-frame phase here. Inner runs up to its
            // first wait inside this call, then must be left alone by the pass in progress, or
            // "inner next" would appear at 1.
            Routines::Start(nullptr, Inner());
            co_await EndOfFrame();
            Note("outer end");
            // The lambda has no captures on purpose to be kept: captures live in the lambda
            // object, a temporary gone after this statement, while the routine goes on in the next
            // frame.
            Routines::Start(nullptr, [](void) -> Routine {
                co_await EndOfFrame();
                Note("late end");
            }());
        }
    };
    Routines::Start(nullptr, Chain::Outer());
    Frames(3);
    const std::vector<std::string> expected = {
        "outer next@1", "inner begin@1", "outer end@1",  // inner is not resumed in frame 1
        "inner next@2", "late end@2",                     // started in frame 1's end phase
    };
    EXPECT_EQ(gLog, expected);
}

TEST_F(RoutinesTest, ScaledWaitsHoldAtTimeScaleZeroRealWaitsDoNot) {
    Time::timeScale = 0.0f;
    Routines::Start(nullptr, WaitSeconds("S", 0.3f));
    Routines::Start(nullptr, WaitRealSeconds("R", 0.3f));
    // Frames 1 to 5 pass 0.1 s of real time each but no scaled time. R reaches its 0.3 s in frame
    // 3, and S has counted nothing by frame 5.
    Frames(5);
    EXPECT_EQ(gLog, (std::vector<std::string>{"R real@3"}));

    Time::timeScale = 1.0f;
    // S now needs its full 0.3 s: frames 6, 7 and 8.
    Frames(3);
    EXPECT_EQ(gLog, (std::vector<std::string>{"R real@3", "S seconds@8"}));
}

TEST_F(RoutinesTest, ParentResumesWhenItsChildEndsAndSeesItsException) {
    struct Family {
        static Routine Child(int frames) {
            // Child(2) resumes in frames 1 and 2 and ends in the second. With 0 the loop body is
            // skipped, so the child finishes without suspending.
            for (int i = 0; i < frames; ++i) co_await NextFrame();
            Note("child done");
        }
        static Routine Failing() {
            co_await NextFrame();
            throw std::runtime_error("broken child");
        }
        static Routine Parent() {
            Note("parent begin");
            co_await Child(2);
            Note("parent after child");  // same phase as the child's end
            co_await Child(0);           // a child that never waits runs through at once
            Note("parent after instant child");
            try {
                // This child begins in frame 2, in the same phase run in which the two before it
                // ended, so its wait lasts until frame 3. The exception it throws there comes out
                // of this co_await and can be caught like one from a plain call.
                co_await Failing();
            } catch (const std::runtime_error& e) {
                Note(std::string("caught ") + e.what());
            }
        }
    };
    RoutineHandle h = Routines::Start(nullptr, Family::Parent());
    Frames(3);
    const std::vector<std::string> expected = {
        "parent begin@0",
        "child done@2",
        "parent after child@2",
        "child done@2",
        "parent after instant child@2",
        "caught broken child@3",
    };
    EXPECT_EQ(gLog, expected);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutinesTest, UncaughtExceptionIsLoggedAndEndsOnlyThatRoutine) {
    // Set up before the routines run, so that it is there when their exceptions are logged.
    LogCapture logs;
    struct Bad {
        static Routine Throws() {
            co_await NextFrame();
            throw std::runtime_error("spin table missing");
        }
        static Routine ThrowsInPredicate() {
            co_await Until([]() -> bool {
                // Returns false while the count is 0, so the throw belongs to the first frame and
                // comes out of the predicate, not out of the routine's own body.
                if (Time::frameCount >= 1) throw std::runtime_error("predicate broke");
                return false;
            });
        }
    };
    RoutineHandle bad = Routines::Start(nullptr, Bad::Throws());
    RoutineHandle badPredicate = Routines::Start(nullptr, Bad::ThrowsInPredicate());
    RoutineHandle good = Routines::Start(nullptr, WaitNextFrame("G"));
    Frames(2);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_FALSE(badPredicate.IsRunning());
    EXPECT_FALSE(good.IsRunning()) << "it ran its two frames to the end";
    EXPECT_TRUE(logs.Contains("spin table missing"));
    EXPECT_TRUE(logs.Contains("predicate broke"));
    // G shares its phase with both failing routines and is started after them, yet it still
    // resumes in frames 1 and 2.
    EXPECT_EQ(gLog, (std::vector<std::string>{"G begin@0", "G next@1", "G next@2"}));
}

TEST_F(RoutinesTest, DestroyingTheOwnerStopsItsRoutinesOnly) {
    auto* doomed = GameObject::Create("Doomed")->AddComponent<Owner>();
    auto* kept = GameObject::Create("Kept")->AddComponent<Owner>();
    bool doomedFrameGone = false, keptFrameGone = false;
    auto forever = [](bool* gone) -> Routine {
        // The loop never ends by itself, so this local is destroyed only when the routine is
        // stopped from outside and its frame is torn down.
        FrameGuard guard{gone};
        for (;;) co_await NextFrame();
    };
    RoutineHandle hDoomed = Routines::Start(doomed, forever(&doomedFrameGone));
    RoutineHandle hKept = Routines::Start(kept, forever(&keptFrameGone));
    Frame();
    GameObject::Destroy(doomed->gameObject());  // deferred to the end of the frame
    // Destroy has only marked the object so far; the routine ends when the next Frame() flushes
    // it.
    EXPECT_TRUE(hDoomed.IsRunning());
    Frame();
    EXPECT_TRUE(doomedFrameGone);
    EXPECT_FALSE(hDoomed.IsRunning());
    EXPECT_TRUE(hKept.IsRunning());
    EXPECT_FALSE(keptFrameGone);
    EXPECT_EQ(Routines::Count(), 1u);
}

TEST_F(RoutinesTest, InactiveOrDisabledOwnerHoldsItsRoutinesAndTheirTimers) {
    auto* owner = GameObject::Create("Owner")->AddComponent<Owner>();
    int steps = 0;
    auto counter = [](int* n) -> Routine {
        for (;;) {
            co_await NextFrame();
            ++*n;
        }
    };
    Routines::Start(owner, counter(&steps));
    // The 0.25 s need three counted frames of 0.1 s. Frame 1 counts, frames 2 to 6 are inactive, 7
    // and 8 are disabled, and 9 and 10 count again, so the timer is up in frame 10.
    Routines::Start(owner, WaitSeconds("timer", 0.25f));
    Frame();
    EXPECT_EQ(steps, 1);

    owner->gameObject()->SetActive(false);
    Frames(5);
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(gLog.empty());  // the timer did not count the inactive frames

    owner->gameObject()->SetActive(true);
    // The object is active again, but its component is now disabled. Either state alone is enough
    // to hold the routines.
    owner->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(steps, 1);

    owner->SetEnabled(true);
    Frame();
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(gLog.empty());  // 0.2 s counted so far
    Frame();
    EXPECT_EQ(gLog, (std::vector<std::string>{"timer seconds@10"}));
}

TEST_F(RoutinesTest, StopEndsARoutineAtOnceAndItsHandleStaysSafe) {
    bool gone = false;
    auto forever = [](bool* g) -> Routine {
        FrameGuard guard{g};
        for (;;) co_await EndOfFrame();
    };
    RoutineHandle h = Routines::Start(nullptr, forever(&gone));
    Frame();
    ASSERT_TRUE(h.IsRunning());
    // Stop destroys the coroutine frame before it returns, so the guard has already fired on the
    // next line, without another frame being run.
    h.Stop();
    EXPECT_TRUE(gone);
    EXPECT_FALSE(h.IsRunning());
    h.Stop();  // twice is harmless

    // The slot is reused by the next routine; the old handle must not name it.
    RoutineHandle next = Routines::Start(nullptr, WaitNextFrame("N"));
    EXPECT_TRUE(next.IsRunning());
    EXPECT_FALSE(h.IsRunning());
    // A stop through the outdated handle must do nothing. If a handle were matched by its slot
    // alone, this call would end the new routine.
    h.Stop();
    EXPECT_TRUE(next.IsRunning());
    EXPECT_FALSE(RoutineHandle().IsRunning());
}

TEST_F(RoutinesTest, ARoutineMayStopItselfOrDestroyItsOwner) {
    auto* owner = GameObject::Create("Owner")->AddComponent<Owner>();
    bool selfGone = false, ownerGone = false;
    struct Enders {
        static Routine StopSelf(Owner* t, bool* gone) {
            FrameGuard guard{gone};
            co_await NextFrame();
            // Stops the very routine that makes the call. Its frame cannot be destroyed while its
            // code is running, so the destruction waits until it suspends at the co_await below.
            Routines::StopAll(t);
            Note("after stop");  // runs: the routine holds the stack until its next wait
            co_await NextFrame();
            Note("never");
        }
        static Routine KillOwner(Owner* t, bool* gone) {
            FrameGuard guard{gone};
            co_await EndOfFrame();
            // Takes the owner away at once, in the middle of the end-of-frame phase. From here on
            // t must not be used; the routine itself lasts until its next wait.
            GameObject::DestroyImmediate(t->gameObject());
            co_await NextFrame();
            Note("never");
        }
    };
    Routines::Start(owner, Enders::StopSelf(owner, &selfGone));
    Frame();
    EXPECT_TRUE(selfGone);
    EXPECT_EQ(gLog, (std::vector<std::string>{"after stop@1"}));

    gLog.clear();
    Routines::Start(owner, Enders::KillOwner(owner, &ownerGone));
    // The first of these frames runs the end-of-frame phase that kills the owner. The second would
    // log "never" if the routine had survived.
    Frames(2);
    EXPECT_TRUE(ownerGone);
    EXPECT_EQ(Routines::Count(), 0u);
    EXPECT_TRUE(gLog.empty());
}

TEST_F(RoutinesTest, StartingAnEmptyRoutineIsReported) {
    LogCapture logs;
    Routine used = WaitNextFrame("once");
    // The move hands the coroutine over to Routines and leaves `used` empty, which makes the next
    // call a start with nothing to run.
    Routines::Start(nullptr, std::move(used));
    EXPECT_FALSE(Routines::Start(nullptr, std::move(used)).IsRunning());  // NOLINT: moved on purpose
    EXPECT_TRUE(logs.Contains("empty"));
    // Only the first start counts: its routine still stands at its first wait, as no frame has
    // been run.
    EXPECT_EQ(Routines::Count(), 1u);
}

TEST_F(RoutinesTest, SteadyStateAllocatesNothing) {
    auto* owner = GameObject::Create("Owner")->AddComponent<Owner>();
    auto looping = [](int kind) -> Routine {
        for (;;) {
            switch (kind % 4) {
                case 0: co_await NextFrame(); break;
                case 1: co_await EndOfFrame(); break;
                case 2: co_await Seconds(0.25f); break;
                case 3: co_await RealSeconds(0.15f); break;
            }
        }
    };
    // Gives 50 routines of each kind. Odd numbers have the owner, so the EndOfFrame and
    // RealSeconds loops are owned, while the NextFrame and Seconds loops have none.
    for (int i = 0; i < 200; ++i) Routines::Start(i % 2 ? owner : nullptr, looping(i));
    // Ten frames make 1 s, enough for even the 0.25 s wait, which takes three frames, to come
    // round more than once.
    Frames(10);  // lists reach their size

    // Opened after the starts and the warm-up, so the coroutine frames are already allocated and
    // only the cost of waiting and resuming is measured.
    AllocationScope allocations;
    Frames(50);
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(Routines::Count(), 200u);
}
