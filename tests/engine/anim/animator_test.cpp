// The animator: the pusher's four states driven by triggers, clip poses at known times, clip
// events once per loop, playback speed, JSON definitions; and the skeletal stand-in's passes.
#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;

namespace {

// The plate: a 2 s back-and-forth sweep, a faster one, a once-through push-all sweep that ends
// with "PushAllEnd" and goes back to "normal" by itself, and a stop.
const char* kPusherJson = R"({
  "defaultState": "stop",
  "clips": [
    { "name": "sweep", "loop": true, "length": 2,
      "curves": [ { "path": "", "property": "position",
                    "keys": [ [0, [0,0,2]], [1, [0,0,0]], [2, [0,0,2]] ] } ],
      "events": [ { "time": 1, "name": "Front" } ] },
    { "name": "fast", "loop": true, "length": 1,
      "curves": [ { "property": "position", "keys": [ [0, [0,0,2]], [0.5, [0,0,0]], [1, [0,0,2]] ] } ] },
    { "name": "all", "length": 3,
      "curves": [ { "property": "position", "keys": [ [0, [0,0,2]], [1.5, [0,0,-1]], [3, [0,0,2]] ] },
                  { "path": "Lamp", "property": "scale", "interpolation": "step",
                    "keys": [ [0, [1,1,1]], [1.5, [2,2,2]] ] } ],
      "events": [ { "time": 3, "name": "PushAllEnd" } ] },
    { "name": "hold", "curves": [] }
  ],
  "states": [ { "name": "normal", "clip": "sweep" }, { "name": "crazy_time", "clip": "fast" },
              { "name": "push_all", "clip": "all" }, { "name": "stop", "clip": "hold" } ],
  "transitions": [
    { "from": "Any", "to": "normal", "trigger": "normal" },
    { "from": "Any", "to": "crazy_time", "trigger": "crazy_time" },
    { "from": "Any", "to": "push_all", "trigger": "push_all" },
    { "from": "Any", "to": "stop", "trigger": "stop" },
    { "from": "push_all", "to": "normal" } ]
})";

// Each test gets a new plate with one child whose name matches the "Lamp" path in the push-all
// clip. The animator begins in "stop", whose clip has no curves, so a test sets a trigger before
// it expects movement. The pointers are borrowed: the fixture deletes nothing itself and leaves
// cleanup to Scene::Reset, which lets a test destroy the plate early.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::Reset();
        Time::Reset();
        plate = GameObject::Create("Pusher");
        lamp = GameObject::Create("Lamp", plate);
        AnimatorDef def;
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // with a null animator.
        ASSERT_TRUE(AnimatorDef::FromJson(nlohmann::json::parse(kPusherJson), def));
        animator = plate->AddComponent<Animator>(def);
    }
    void TearDown() override { Scene::Reset(); }

    // Steps the animator directly, without frame time. The small margin absorbs rounding in the
    // summed floats: 1.5 s at 0.02 s should be 75 steps, and a sum landing just under 1.5 must not
    // add another.
    void Run(float seconds, float dt = 0.02f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) animator->Advance(dt);
    }
    float Z() const { return plate->transform().localPosition.z; }

    GameObject* plate = nullptr;
    GameObject* lamp = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggersMoveBetweenThePusherStates) {
    EXPECT_EQ(animator->CurrentStateName(), "stop");
    struct Step { const char* trigger; const char* state; };
    // The last step leaves "push_all" only 0.02 s into its 3 s clip, so a trigger must be able to
    // cut a once-through clip short.
    for (Step s : {Step{"normal", "normal"}, Step{"crazy_time", "crazy_time"}, Step{"stop", "stop"},
                   Step{"push_all", "push_all"}, Step{"normal", "normal"}}) {
        animator->SetTrigger(s.trigger);
        animator->Advance(0.02f);
        EXPECT_EQ(animator->CurrentStateName(), s.state) << "after " << s.trigger;
    }
    // A trigger no transition takes from here stays set until one does (or it is reset).
    animator->SetTrigger("unknown");
    animator->Advance(0.02f);
    EXPECT_EQ(animator->CurrentStateName(), "normal");
}

TEST_F(AnimatorTest, PushAllPlaysOnceSendsItsEndEventAndReturnsToNormal) {
    int ends = 0;
    animator->AddEventListener("PushAllEnd", [&] { ++ends; });
    animator->SetTrigger("push_all");
    Run(1.5f);
    EXPECT_EQ(animator->CurrentStateName(), "push_all");
    // The plate drops 3 units in 1.5 s, or 0.04 per step. The expected value is one step short of
    // the bottom, -0.96, and the tolerance also accepts -1 itself.
    EXPECT_NEAR(Z(), -1.0f + 3.0f * 0.02f / 1.5f, 0.05f);  // the deepest point of the sweep
    EXPECT_EQ(lamp->transform().localScale, Vec3(1.0f)) << "a step curve holds until its next key";
    // Five more steps bring the clip to about 1.6 s, past the lamp's key at 1.5 but well before
    // the end event at 3.
    Run(0.1f);
    EXPECT_EQ(lamp->transform().localScale, Vec3(2.0f));
    EXPECT_EQ(ends, 0);
    // About 3.1 s have now been run. The event sits exactly on the clip's last moment, so it must
    // be sent before the transition without a trigger moves on to "normal".
    Run(1.5f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(animator->CurrentStateName(), "normal");
    // Two full loops of "normal" show that the end event is not sent again once the state has been
    // left.
    Run(4.0f);
    EXPECT_EQ(ends, 1);
}

TEST_F(AnimatorTest, ClipSamplesAtKnownTimes) {
    animator->SetTrigger("normal");
    struct Sample { float after; float z; };
    // Linear keys 2 -> 0 -> 2 over two seconds, looping.
    float elapsed = 0.0f;
    // Time only moves forward here, so the samples must stay in ascending order. The last one
    // wraps: 2.5 s is 0.5 s into the second loop, halfway from 2 to 0, hence 1.
    for (Sample s : {Sample{0.0f, 2.0f}, Sample{0.5f, 1.0f}, Sample{1.0f, 0.0f}, Sample{1.5f, 1.0f}, Sample{2.5f, 1.0f}}) {
        while (elapsed < s.after - 1e-4f) animator->Advance(0.02f), elapsed += 0.02f;
        // No step has run for the first sample, so a zero-length one is needed to take the trigger
        // and apply the pose at time 0.
        if (s.after == 0.0f) animator->Advance(0.0f);
        EXPECT_NEAR(Z(), s.z, 0.05f) << "at " << s.after << " s";
    }
}

TEST_F(AnimatorTest, LoopingEventsFireOncePerLoopAtTheirTime) {
    std::vector<float> at;
    float elapsed = 0.0f;
    // `elapsed` is increased after Advance returns, so the listener records the start of the step
    // that passed the event. That can differ from the event's time by up to a step, which is why
    // the check below allows 0.3.
    animator->AddEventListener("Front", [&] { at.push_back(elapsed); });
    animator->SetTrigger("normal");
    // Steps that do not divide the loop, and one step longer than a whole loop.
    for (int i = 0; i < 30; ++i) animator->Advance(0.3f), elapsed += 0.3f;
    ASSERT_EQ(at.size(), 4u);  // 9 s of a 2 s loop with the event at 1 s: 1, 3, 5, 7
    for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], 1.0f + 2.0f * i, 0.3f);
    animator->Advance(4.5f);  // 9 -> 13.5: passes 9, 11, 13
    // One long call must send the event once for each loop it passes, not once per call: 4 + 3 =
    // 7.
    EXPECT_EQ(at.size(), 7u);
}

TEST_F(AnimatorTest, SpeedScalesTimeAndZeroHolds) {
    animator->SetTrigger("normal");
    animator->speed = 2.0f;
    Run(0.5f);
    EXPECT_NEAR(Z(), 0.0f, 0.05f) << "half a second at double speed is a second of clip";
    animator->speed = 0.0f;
    Run(1.0f);
    EXPECT_NEAR(Z(), 0.0f, 0.05f);
    // State time counts clip seconds after scaling: 0.5 s at speed 2 gives 1, and the second spent
    // at speed 0 adds nothing.
    EXPECT_NEAR(animator->StateTime(), 1.0f, 0.05f);
    // Frame time also reaches it through Update, scaled by the game's time scale.
    animator->speed = 1.0f;
    // A quarter second beyond the key at 1 s, with the plate climbing 2 units per second, gives
    // 0.5.
    Time::BeginFrame(0.25f);
    animator->Update();
    EXPECT_NEAR(Z(), 0.5f, 0.05f);
}

// The listener deletes the animator while its Advance is still on the stack, so Advance must
// notice this and neither send the next event nor touch its own members. The count is raised
// before the destruction, and the test reads nothing but that count afterwards.
TEST_F(AnimatorTest, ListenerThatDestroysTheObjectStopsTheAnimator) {
    animator->SetTrigger("normal");
    int calls = 0;
    animator->AddEventListener("Front", [&] { ++calls, GameObject::DestroyImmediate(plate); });
    animator->Advance(5.0f);  // passes the event twice, but the first call destroys the plate
    EXPECT_EQ(calls, 1);
}

TEST_F(AnimatorTest, DefinitionsRoundTripAndBadOnesAreRefused) {
    nlohmann::json saved = animator->definition().ToJson();
    AnimatorDef again;
    ASSERT_TRUE(AnimatorDef::FromJson(saved, again));
    // Comparing the JSON of both definitions covers everything that gets written, without needing
    // an equality operator on the structs.
    EXPECT_EQ(again.ToJson(), saved);

    LogCapture logs;
    struct Bad { const char* json; const char* says; };
    for (Bad b : {Bad{R"({"states":[{"name":"a","clip":"missing"}]})", "unknown clip"},
                  Bad{R"({"states":[{"name":"a"}],"transitions":[{"to":"b","trigger":"t"}]})", "unknown state"},
                  Bad{R"({"clips":[{"name":"c","curves":[{"property":"colour","keys":[]}]}]})", "colour"},
                  Bad{R"({"clips":[{"name":"c","curves":[{"keys":[[0,[1,2]]]}]}]})", "[x,y,z]"}}) {
        // Starts as a copy of the good definition with its four states. The bad inputs hold one
        // state or none, so a parser that wrote before it had finished checking would change the
        // count.
        AnimatorDef def = again;
        EXPECT_FALSE(AnimatorDef::FromJson(nlohmann::json::parse(b.json), def)) << b.json;
        EXPECT_TRUE(logs.Contains(b.says)) << b.says;
        EXPECT_EQ(def.states.size(), again.states.size()) << "a refused definition changes nothing";
    }

    // Registration comes first so that the prefab loader can turn the type name "Animator" into a
    // component.
    RegisterAnimComponents();
    // The extra pair of braces around the component makes the library build an array with one
    // object in it, rather than the object alone.
    nlohmann::json prefab = {{"name", "P"},
                             {"components", {{{"type", "Animator"}, {"speed", 0.5}, {"controller", saved}}}}};
    GameObject* copy = Prefab::FromJson(prefab);
    auto* a = copy->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->speed, 0.5f);
    EXPECT_EQ(a->CurrentStateName(), "stop");
}

// This test has no fixture, so it resets the scene itself at both ends.
TEST(SkeletonAnimatorTest, NamedAnimationsMoveThePoseAndCallBackEveryPass) {
    Scene::Reset();
    GameObject* art = GameObject::Create("Anim");
    auto* skel = art->AddComponent<SkeletonAnimator>();
    // As the checks below use them, the two numbers are the length of a pass in seconds and the
    // size of the motion: a bounce 0.5 high over 1 s, and one full turn over 2 s.
    skel->animations = {{"run", SkeletonMotion::Bounce, 1.0f, 0.5f}, {"spin", SkeletonMotion::Spin, 2.0f, 1.0f}};

    int done = 0;
    skel->SetAnimation("run", false, [&] { ++done; });
    skel->Advance(0.5f);
    EXPECT_NEAR(art->transform().localPosition.y, 0.5f, 1e-4f) << "the top of the bounce";
    // 1.1 s in total runs past the 1 s pass. Since it does not loop, the surplus starts no second
    // pass and the callback comes once.
    skel->Advance(0.6f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(skel->IsPlaying());
    EXPECT_EQ(art->transform().localPosition, Vec3(0.0f)) << "back to the start pose";

    int loops = 0;
    skel->SetAnimation("spin", true, [&] { ++loops; });
    skel->Advance(1.0f);
    // The w of a rotation is the cosine of half its angle, so half a turn gives cos 90° = 0. The
    // absolute value is taken because a quaternion and its negative are the same rotation.
    EXPECT_NEAR(std::abs(art->transform().localRotation.w), 0.0f, 1e-3f) << "half a turn at half the pass";
    skel->Advance(4.0f);
    // Five seconds of a 2 s pass complete it at 2 and at 4, and the third is still under way.
    EXPECT_EQ(loops, 2);
    skel->timeScale = 0.0f;  // frozen on its frame
    skel->Advance(5.0f);
    EXPECT_EQ(loops, 2);

    LogCapture logs;
    int fallback = 0;
    skel->timeScale = 1.0f;
    // An unknown name must still lead to the callback, or game code waiting for the animation to
    // finish would wait forever.
    skel->SetAnimation("missing", false, [&] { ++fallback; });
    skel->Advance(1.5f);
    EXPECT_EQ(fallback, 1) << "missing art still calls back";
    EXPECT_TRUE(logs.Contains("missing"));
    Scene::Reset();
}

}  // namespace
