// Tweens: values at known times, ends, delays, loops, sequences, delayed calls, kills by target
// and with destroyed objects, handles after the end, and a steady state without allocation.
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Drives the global tween state by hand, with simulated time instead of a real clock, so a value
// can be checked after an exact number of steps. Scene, tweens and time are shared statics, so
// they are reset on both sides of a test. Most tests start a tween, step it with Frame or Frames
// and compare what the setter wrote. Callbacks capture the fixture or test locals by reference, so
// a tween must not be stepped once those locals are gone.
class TweensTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::Reset();
        Tweens::Reset();
        Time::Reset();
    }
    // Tweens go first: their setters may point into scene objects and the fixture, and with none
    // left the scene can be torn down without a tween still referring to it.
    void TearDown() override {
        Tweens::Reset();
        Scene::Reset();
        Time::Reset();
    }
    // Time moves before the tweens do, because Update works from the step that BeginFrame has just
    // set. In the other order a tween would lag one frame behind and the frame counts expected
    // below would be off by one.
    static void Frame(float dt = 0.1f) {
        Time::BeginFrame(dt);
        Tweens::Update();
    }
    static void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    // A float tween of `value` from `from` to `to` over `duration` with a getter and setter.
    Tween Value(float from, float to, float duration, const TweenDef& def = {}) {
        // The tween reads its start through the getter when it starts, not from an argument, so
        // `from` has to be in place before the first frame.
        value = from;
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, to, duration, def);
    }
    float value = 0.0f;
};

}  // namespace

TEST_F(TweensTest, EasesGiveKnownValuesAndEndExactly) {
    struct Case {
        Ease ease;
        // The In and Out forms mirror each other, out(t) = 1 - in(1 - t), which helps when adding
        // rows: OutBack at 0.75 is 1.0641366, so InBack at 0.25 is -0.0641366.
        float at25, at50, at75;  // progress after a quarter, half, three quarters of the time
    };
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.5f, 0.75f},
        {Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
        {Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
        {Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
        {Ease::InCubic, 0.015625f, 0.125f, 0.421875f},
        {Ease::OutCubic, 0.578125f, 0.875f, 0.984375f},
        {Ease::InOutSine, 0.1464466f, 0.5f, 0.8535534f},
        {Ease::OutSine, 0.3826834f, 0.7071068f, 0.9238795f},
        {Ease::OutBack, 0.8174097f, 1.0876975f, 1.0641366f},  // overshoots past the end
        {Ease::InBack, -0.0641366f, -0.0876975f, 0.1825903f},
        {Ease::OutBounce, 0.4726563f, 0.765625f, 0.9726563f},
        {Ease::InBounce, 0.0273438f, 0.234375f, 0.5273438f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        // Drops the previous case's tween, which writes to the same `value`.
        Tweens::Reset();
        // From 10 to 30: progress p shows as 10 + 20 p.
        Value(10.0f, 30.0f, 1.0f, {.ease = c.ease});
        Frame(0.25f);
        // For example InQuad at a quarter of the time has progress 0.0625, so the value is 10 + 20
        // * 0.0625 = 11.25.
        EXPECT_NEAR(value, 10.0f + 20.0f * c.at25, 1e-4f);
        Frame(0.25f);
        EXPECT_NEAR(value, 10.0f + 20.0f * c.at50, 1e-4f);
        Frame(0.25f);
        EXPECT_NEAR(value, 10.0f + 20.0f * c.at75, 1e-4f);
        Frame(0.25f);
        // Exact on purpose: the last frame must write the target itself, not a rounded result of
        // the ease.
        EXPECT_EQ(value, 30.0f);
    }
}

TEST_F(TweensTest, EndIsReachedOnTheExpectedFrameAndIsExact) {
    // Three frames of 0.1f sum to a hair under 0.3f: the tween must still end on the third, and
    // on 0.1 exactly, which 0.7 + (0.1 - 0.7) * 1 would miss in floats.
    value = 0.7f;
    bool completed = false;
    Tween t = Tweens::To([this] { return value; }, [this](float v) { value = v; }, 0.1f, 0.3f,
                         {.ease = Ease::InOutBack, .onComplete = [&] { completed = true; }});
    // 0.2 s of 0.3 s: still running, so completion is pinned to the third frame and not merely to
    // some frame before it.
    Frames(2);
    EXPECT_FALSE(completed);
    Frame();
    EXPECT_TRUE(completed);
    EXPECT_EQ(value, 0.1f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweensTest, EveryEaseNameLooksUpItsEase) {
    // Walks the enum by number, so it relies on the values being contiguous from 0 with
    // InOutBounce last. An ease added after that one needs this bound moved.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto ease = static_cast<Ease>(i);
        EXPECT_EQ(EaseFromName(EaseName(ease)), ease);
        // Both ends must be exact for each curve, including those that overshoot or bounce in
        // between.
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
    }
    EXPECT_EQ(EaseFromName("InOutBack"), Ease::InOutBack);
    // Lookup is case sensitive, and an unknown name gives an empty optional rather than a default
    // ease.
    EXPECT_FALSE(EaseFromName("inoutback").has_value());
    EXPECT_FALSE(EaseFromName("").has_value());
}

TEST_F(TweensTest, DelayHoldsTheTweenAndTheStartValueIsReadWhenItStarts) {
    Value(0.0f, 10.0f, 1.0f, {.ease = Ease::Linear, .delay = 0.5f});
    // 0.4 s of the 0.5 s delay: the setter has not changed anything yet.
    Frames(4);
    EXPECT_EQ(value, 0.0f);
    value = 5.0f;  // changed during the delay: the tween starts from here
    Frame();       // 0.5 s: starts
    EXPECT_EQ(value, 5.0f);
    Frames(5);
    // Halfway from the changed start: 5 + (10 - 5) * 0.5 = 7.5. A start read at creation would
    // give 5 here.
    EXPECT_NEAR(value, 7.5f, 1e-4f);
    Frames(5);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweensTest, LoopsRestartYoyoAndIncrement) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        // A loop lasts two frames. The frame that lands on a loop's end shows the end value, not
        // the next loop's start, so restart reads 1.0 and then 0.5. The finite cases have one
        // frame more than they need, to show that the last value holds.
        std::vector<float> values;  // after each 0.25 s frame, linear 0 -> 1 over 0.5 s
        int completions;
    };
    // An even yoyo count finishes back at the start and an odd one at the target. Incremental
    // starts each loop where the last one ended, so three loops of 0 -> 1 finish at 3.
    const Case cases[] = {
        {"restart", 2, LoopType::Restart, {0.5f, 1.0f, 0.5f, 1.0f, 1.0f}, 1},
        {"yoyo", 2, LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.0f}, 1},
        {"yoyo odd", 3, LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.0f}, 1},
        {"incremental", 3, LoopType::Incremental, {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.0f}, 1},
        {"forever", -1, LoopType::Restart, {0.5f, 1.0f, 0.5f, 1.0f, 0.5f, 1.0f, 0.5f, 1.0f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tweens::Reset();
        int completions = 0;
        Value(0.0f, 1.0f, 0.5f,
              {.ease = Ease::Linear, .loops = c.loops, .loopType = c.type, .onComplete = [&] { ++completions; }});
        std::vector<float> seen;
        for (size_t i = 0; i < c.values.size(); ++i) {
            Frame(0.25f);
            seen.push_back(value);
        }
        ASSERT_EQ(seen.size(), c.values.size());
        for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.values[i], 1e-4f) << "frame " << i + 1;
        // onComplete belongs to the whole run, not to a single loop, so two or three loops still
        // count one and an endless tween counts none.
        EXPECT_EQ(completions, c.completions);
    }
}

TEST_F(TweensTest, KillByTargetWithAndWithoutComplete) {
    // Only the addresses matter: a target is a key for finding tweens, and these ints are never
    // read.
    int a = 0, b = 0;
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "complete" : "kill");
        // The tween on `b` is still live at the end of a pass and its setter refers to that pass's
        // `other`, so it has to go before the next frame runs.
        Tweens::Reset();
        int completed = 0, killed = 0;
        float other = 0.0f;
        Value(0.0f, 10.0f, 1.0f, {.ease = Ease::Linear, .target = &a,
                                  .onComplete = [&] { ++completed; }, .onKill = [&] { ++killed; }});
        Tween second = Tweens::TweenFloat(0.0f, 1.0f, 1.0f, [](float) {}, {.target = &a});
        Tween untouched = Tweens::TweenFloat(0.0f, 1.0f, 1.0f, [&](float v) { other = v; }, {.target = &b});
        Frames(3);
        // Kill returns how many tweens it ended: the two keyed by `a`, not the one keyed by `b`.
        EXPECT_EQ(Tweens::Kill(&a, complete), 2);
        if (complete) {
            EXPECT_EQ(value, 10.0f) << "moved to its end";
        } else {
            EXPECT_NEAR(value, 3.0f, 1e-4f) << "left where it stood";
        }
        EXPECT_EQ(completed, complete ? 1 : 0);
        // onKill runs either way, while onComplete runs only when the kill was asked to complete.
        EXPECT_EQ(killed, 1);
        EXPECT_FALSE(second.IsActive());
        EXPECT_FALSE(Tweens::IsTweening(&a));
        EXPECT_TRUE(untouched.IsActive());

        float before = value;
        Frames(3);
        EXPECT_EQ(value, before) << "a killed tween never writes again";
        EXPECT_GT(other, 0.5f);
        EXPECT_EQ(Tweens::Kill(&a), 0);
    }
}

TEST_F(TweensTest, HandlesStaySafeAfterTheEndAndDoNotReachANewTween) {
    Tween first = Value(0.0f, 1.0f, 0.1f);
    Frame();
    ASSERT_FALSE(first.IsActive());
    // The pooled record is reused by the next tween; the old handle must not control it.
    Tween next = Tweens::TweenFloat(0.0f, 1.0f, 1.0f, [](float) {});
    first.Kill();
    first.Pause();
    first.SetLoops(-1).OnComplete([] { FAIL() << "a dead handle changed a live tween"; });
    // One second, the full length of `next`. Had the old handle's Pause or SetLoops(-1) reached
    // it, it would still be active now.
    Frames(10);
    EXPECT_FALSE(next.IsActive());
    // A default handle refers to no tween: it reports inactive, and calls on it do nothing.
    EXPECT_FALSE(Tween().IsActive());
    Tween().Kill();
    Tween().Complete();
}

TEST_F(TweensTest, PausePlayCompleteAndCallbacksMayKillAnything) {
    int updates = 0, completes = 0, kills = 0;
    Tween t = Value(0.0f, 1.0f, 1.0f, {.ease = Ease::Linear});
    t.OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Frames(2);
    t.Pause();
    Frames(5);
    // Paused frames add no time: after two running and five paused frames the tween stands at 0.2,
    // and the next running frame takes it to 0.3.
    EXPECT_NEAR(value, 0.2f, 1e-5f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Frame();
    EXPECT_NEAR(value, 0.3f, 1e-5f);
    t.Complete();
    EXPECT_EQ(value, 1.0f);
    // Two frames, one more after Play, and one from Complete, which writes the end value and so
    // counts as an update too.
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(completes, 1);
    // onKill also follows a normal completion, so it can serve as the single place for cleanup.
    EXPECT_EQ(kills, 1);

    // A tween killing itself and another from its own update step.
    Tween other = Tweens::TweenFloat(0.0f, 1.0f, 1.0f, [](float) {});
    // Declared before it is assigned because the callback captures it by reference. The callback
    // first runs in a later frame, when the handle is already set.
    Tween self;
    self = Tweens::TweenFloat(0.0f, 1.0f, 1.0f, [&](float) {
        self.Kill();
        other.Kill();
    });
    Frames(2);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(other.IsActive());
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweensTest, DelayedCallsScaledAndUnscaled) {
    struct Case {
        bool unscaled;
        float timeScale;
        bool fires;
    };
    // Only a scaled call under a time scale of 0 stays waiting; an unscaled one ignores the scale.
    const Case cases[] = {{false, 1.0f, true}, {false, 0.0f, false}, {true, 0.0f, true}, {true, 1.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "unscaled " << c.unscaled << " timeScale " << c.timeScale);
        Tweens::Reset();
        Time::timeScale = c.timeScale;
        int calls = 0;
        int64_t firedAt = -1;
        Tweens::DelayedCall(0.3f, [&] {
            ++calls;
            firedAt = Time::frameCount;
        }, c.unscaled);
        int64_t start = Time::frameCount;
        // Twice the delay, so a call that wrongly repeated would be counted a second time.
        Frames(6);
        EXPECT_EQ(calls, c.fires ? 1 : 0);
        if (c.fires) {
            // 0.3 s at 0.1 s a frame is the third frame after scheduling.
            EXPECT_EQ(firedAt, start + 3);
        }
    }
    // The scale is global state, so it must not stay at a case's value.
    Time::timeScale = 1.0f;
}

TEST_F(TweensTest, SequencePlaysItsTimeline) {
    // Append 0 -> 1 (1 s), then 1 -> 3 (1 s) on the same value: the second reads its start when
    // reached. A joined tween runs beside the second; callbacks fire at their times.
    float side = 0.0f;
    std::vector<std::string> events;
    // Records the frame as well as the name. Time was reset in SetUp, so frame 5 is 0.5 s.
    auto note = [&](std::string what) { events.push_back(what + "@" + std::to_string(Time::frameCount)); };
    value = 0.0f;
    auto get = [this] { return value; };
    auto set = [this](float v) { value = v; };
    // The timeline that results: first tween 0 to 1 s, second 1 to 2 s, joined tween 1 to 1.5 s,
    // interval 2 to 2.5 s. Join lines up with the start of the part appended last, InsertCallback
    // takes an absolute time and leaves the append position alone, and AppendCallback lands at the
    // end, 2.5 s.
    Sequence s = Tweens::NewSequence({.onComplete = [&] { note("done"); }});
    s.Append(Tweens::To(get, set, 1.0f, 1.0f, {.ease = Ease::Linear}))
        .Append(Tweens::To(get, set, 3.0f, 1.0f, {.ease = Ease::Linear}))
        .Join(Tweens::TweenFloat(0.0f, 1.0f, 0.5f, [&](float v) { side = v; }, {.ease = Ease::Linear}))
        .InsertCallback(0.5f, [&] { note("half"); })
        .AppendInterval(0.5f)
        .AppendCallback([&] { note("last"); });
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);

    Frames(5);  // 0.5 s
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_EQ(side, 0.0f) << "the joined part has not been reached";
    Frames(6);  // 1.1 s
    // The second tween is 0.1 s in: 1 + (3 - 1) * 0.1 = 1.2. Had it read its start when created,
    // it would run from 0 and show 0.3. The joined one is at 0.1 / 0.5 = 0.2.
    EXPECT_NEAR(value, 1.2f, 1e-4f);
    EXPECT_NEAR(side, 0.2f, 1e-4f);
    Frames(9);  // 2.0 s
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(side, 1.0f);
    EXPECT_TRUE(s.IsActive()) << "the interval still runs";
    Frames(5);  // 2.5 s
    EXPECT_FALSE(s.IsActive());
    // Order matters within frame 25: the callback at the very end fires before the sequence's own
    // onComplete.
    EXPECT_EQ(events, (std::vector<std::string>{"half@5", "last@25", "done@25"}));
}

TEST_F(TweensTest, LoopingSequenceRewindsItsPartsAndRefiresCallbacks) {
    // 0.1 s of nothing, then 0.5 -> 1.2 and 1.2 -> 1.0 on one value, twice.
    int calls = 0, completes = 0;
    value = 0.5f;
    auto get = [this] { return value; };
    auto set = [this](float v) { value = v; };
    Sequence s = Tweens::NewSequence({.loops = 2, .onComplete = [&] { ++completes; }});
    s.AppendInterval(0.1f)
        .Append(Tweens::To(get, set, 1.2f, 0.2f, {.ease = Ease::Linear}))
        .Append(Tweens::To(get, set, 1.0f, 0.2f, {.ease = Ease::Linear}))
        .InsertCallback(0.0f, [&] { ++calls; });
    Frames(2);
    EXPECT_NEAR(value, 0.85f, 1e-4f);
    Frames(3);  // the first loop ends
    EXPECT_EQ(value, 1.0f);
    // The frame that ends the first loop does not yet fire the second loop's callback at time 0.
    EXPECT_EQ(calls, 1);
    Frame();  // 0.1 s into the second loop: the parts are back at their start, the first part's wins
    // Both parts write the same value, and their starts are 0.5 and 1.2. The rewind must leave the
    // earlier part's start in place, or 1.2 would show during the interval.
    EXPECT_EQ(value, 0.5f);
    EXPECT_EQ(calls, 2);
    Frame();
    // Start values are kept from the first loop: 0.5 -> 1.2 at half is 0.85. Reading the start
    // again from the 1.0 left by the first loop would give 1.1.
    EXPECT_NEAR(value, 0.85f, 1e-4f);
    Frames(3);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweensTest, SequencePartsAreControlledThroughTheirSequence) {
    LogCapture logs;
    Tween part = Value(0.0f, 1.0f, 1.0f, {.ease = Ease::Linear});
    Sequence s = Tweens::NewSequence();
    s.Append(part);
    s.Append(part);  // twice: refused
    EXPECT_TRUE(logs.Contains("already part of a sequence"));
    // A part has no life of its own: the call is logged and ignored, since ending it alone would
    // leave a hole in the timeline.
    part.Kill();
    EXPECT_TRUE(logs.Contains("control the sequence"));
    EXPECT_TRUE(part.IsActive());
    // Count covers the sequence but not the part inside it.
    EXPECT_EQ(Tweens::Count(), 1u);
    Frames(5);
    EXPECT_NEAR(value, 0.5f, 1e-4f);

    // Parts can be added only until the sequence has begun to play.
    s.Append(Tweens::TweenFloat(0.0f, 1.0f, 1.0f, [](float) {}));  // too late: it plays
    EXPECT_TRUE(logs.Contains("already playing"));
    s.Kill();
    EXPECT_FALSE(part.IsActive());
}

TEST_F(TweensTest, DestroyedObjectTakesItsTweensAndSequencesWithIt) {
    GameObject* coin = GameObject::Create("Coin");
    GameObject* badge = GameObject::Create("Badge");
    badge->AddRectTransform();
    GameObject* child = GameObject::Create("Child", coin);
    int killed = 0;
    Tween move = Tweens::LocalMoveY(coin->transform(), 5.0f, 1.0f, {.onKill = [&] { ++killed; }});
    Tween childScale = Tweens::Scale(child->transform(), 2.0f, 1.0f);
    Tween slide = Tweens::AnchorPosX(*badge, 83.0f, 0.3f, {.ease = Ease::InOutBack});
    int registryKey = 0;  // a helper keyed elsewhere still goes with the object it moves
    Tween keyedElsewhere = Tweens::Scale(coin->transform(), 3.0f, 1.0f, {.target = &registryKey});
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::TweenFloat(0.0f, 1.0f, 1.0f, [](float) {}))
        .Append(Tweens::Scale(coin->transform(), 0.0f, 1.0f));
    Frame();
    // Only `move` is counted. The child's tween is keyed by the child, `keyedElsewhere` by its own
    // target, and the scale inside the sequence is controlled by the sequence.
    EXPECT_EQ(Tweens::Kill(&coin->transform()), 1) << "a transform's tweens are keyed by its object";
    move = Tweens::LocalMoveY(coin->transform(), 5.0f, 1.0f, {.onKill = [&] { ++killed; }});
    Frame();

    GameObject::DestroyImmediate(coin);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(childScale.IsActive());
    EXPECT_FALSE(s.IsActive()) << "a sequence with a part on the object goes too";
    EXPECT_FALSE(keyedElsewhere.IsActive());
    EXPECT_TRUE(slide.IsActive());
    // Once from the Kill by transform and once from the destruction, so onKill also runs when the
    // object goes away.
    EXPECT_EQ(killed, 2);
    Frames(5);  // nothing writes into the destroyed objects
    EXPECT_EQ(badge->rectTransform()->anchoredPosition.x, 83.0f);
}

TEST_F(TweensTest, TransformHelpers) {
    GameObject* o = GameObject::Create("Icon");
    Transform& tr = o->transform();

    // A spin beyond 360 degrees: linear 720 over 1 s is half a turn after 0.25 s.
    Tweens::LocalRotateBy(tr, {0.0f, 720.0f, 0.0f}, 1.0f, {.ease = Ease::Linear});
    Frame(0.25f);
    Vec3 facing = tr.localRotation * Vec3(1, 0, 0);
    EXPECT_NEAR(facing.x, -1.0f, 1e-4f);
    Frame(0.25f);
    facing = tr.localRotation * Vec3(1, 0, 0);
    EXPECT_NEAR(facing.x, 1.0f, 1e-4f) << "a full turn after 0.5 s, not the short way round";
    // Finishes the spin, so that it is not running during the path below.
    Frames(2, 0.25f);

    // A path through straight segments at an even speed: (0,0,0) -> (3,0,0) -> (3,4,0) is 7 long.
    tr.localPosition = Vec3(0.0f);
    Tweens::LocalPath(tr, {{3, 0, 0}, {3, 4, 0}}, 1.0f, {.ease = Ease::Linear});
    Frame(0.5f);
    // Half of 7 is 3.5: 3 along the first segment and 0.5 up the second. Equal time per segment
    // would be at the corner, (3, 0, 0).
    EXPECT_NEAR(tr.localPosition.x, 3.0f, 1e-4f);
    EXPECT_NEAR(tr.localPosition.y, 0.5f, 1e-4f);
    Frame(0.5f);
    EXPECT_EQ(tr.localPosition, Vec3(3, 4, 0));

    // One axis at a time: a move on y leaves a move on x alone.
    tr.localPosition = Vec3(0.0f);
    Tweens::LocalMoveX(tr, 10.0f, 1.0f, {.ease = Ease::Linear});
    Tweens::LocalMoveY(tr, -600.0f, 0.5f, {.ease = Ease::Linear});
    Frame(0.5f);
    // The y move has ended and the x move is halfway. Each writes only its own component, so
    // neither puts back an old value of the other.
    EXPECT_NEAR(tr.localPosition.x, 5.0f, 1e-4f);
    EXPECT_EQ(tr.localPosition.y, -600.0f);
}

TEST_F(TweensTest, IntRollUpsRoundAndColoursMixPerChannel) {
    std::vector<int> seen;
    Tweens::TweenInt(100, 400, 0.3f, [&](int v) { seen.push_back(v); }, {.ease = Ease::Linear});
    // Negated so that the two tweens can be told apart in one list, which also shows that they
    // update in the order they were created.
    Tweens::TweenInt(0, 3, 0.4f, [&](int v) { seen.push_back(-v); }, {.ease = Ease::Linear});
    Color colour = Color::White();
    Tweens::To([&] { return colour; }, [&](Color c) { colour = c; }, Color(1.0f, 0.0f, 0.5f, 0.0f), 0.4f,
               {.ease = Ease::Linear});
    Frame();
    Frame();
    EXPECT_EQ(colour, Color(1.0f, 0.5f, 0.75f, 0.5f));
    Frames(2);
    // The first tween ends on frame 3, so frame 4 adds only -3. The second passes 0.75, 1.5, 2.25
    // and 3, giving 1, 2, 2 and 3.
    EXPECT_EQ(seen, (std::vector<int>{200, -1, 300, -2, 400, -2, -3}));  // 0.75 rounds to 1, 2.25 to 2
    EXPECT_EQ(colour, Color(1.0f, 0.0f, 0.5f, 0.0f));
}

TEST_F(TweensTest, SteadyStateAllocatesNothing) {
    std::vector<float> values(300, 0.0f);
    for (size_t i = 0; i < values.size(); ++i) {
        // The setters keep this pointer, so the vector is sized up front and must not grow
        // afterwards.
        float* v = &values[i];
        Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f,
                   {.loops = -1, .loopType = i % 2 ? LoopType::Yoyo : LoopType::Restart});
    }
    Sequence s = Tweens::NewSequence({.loops = -1});
    s.Append(Tweens::TweenFloat(0.0f, 1.0f, 0.3f, [](float) {})).AppendCallback([] {});
    // Warm-up: start values are read and the sequence completes its first loop before counting
    // begins.
    Frames(3);

    AllocationScope allocations;
    // Six seconds, about twelve loops of each tween and twenty of the sequence, so restarts,
    // direction changes and callbacks are measured too.
    Frames(60);
    EXPECT_EQ(allocations.Count(), 0);
    // 300 tweens and one sequence; its part is not counted.
    EXPECT_EQ(Tweens::Count(), 301u);
}

TEST_F(TweensTest, YoyoAndNestedSequences) {
    // A yoyo sequence plays its parts backwards on odd loops; a nested sequence restarts with its
    // parent and reads no new start values.
    float inner = 0.0f;
    Sequence yoyo = Tweens::NewSequence({.loops = 2, .loopType = LoopType::Yoyo});
    yoyo.Append(Value(0.0f, 1.0f, 0.5f, {.ease = Ease::Linear}));
    Sequence nested = Tweens::NewSequence();
    int nestedCalls = 0;
    nested.Append(Tweens::TweenFloat(0.0f, 4.0f, 0.5f, [&](float v) { inner = v; }, {.ease = Ease::Linear}))
        .InsertCallback(0.0f, [&] { ++nestedCalls; });
    Sequence outer = Tweens::NewSequence({.loops = 2});
    outer.Append(nested);

    std::vector<float> seen, seenInner;
    // Two loops of 0.5 s take four frames; the fifth shows that the end values stay.
    for (int i = 0; i < 5; ++i) {
        Frame(0.25f);
        seen.push_back(value);
        seenInner.push_back(inner);
    }
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f, 0.5f, 0.0f, 0.0f}));
    // The inner tween runs 0 -> 4 afresh in both of the parent's loops, giving 2 and 4 twice.
    // Steps of 0.25 s are exact in floats, so the lists can be compared without a tolerance.
    EXPECT_EQ(seenInner, (std::vector<float>{2.0f, 4.0f, 2.0f, 4.0f, 4.0f}));
    EXPECT_EQ(nestedCalls, 2) << "the nested callback fires once per loop of its parent";
    EXPECT_FALSE(yoyo.IsActive());
    EXPECT_FALSE(outer.IsActive());
}
