/*
 * Runs the whole engine loop and checks the order of its phases and the number of fixed steps in a
 * frame. A component, two routines, a tween and the phase callbacks all append to one shared list,
 * whose order is then compared with the expected frame. The fixture resets and initialises the
 * engine around each test, because phases and time are static state.
 */
#include "engine/core/Time.h"
#include "engine/routine/Routines.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> gOrder;

class Recorder : public Component {
    ENGINE_COMPONENT(Recorder)
public:
    void Update() override { gOrder.push_back("update"); }
    void LateUpdate() override { gOrder.push_back("late"); }
    void OnDestroy() override { gOrder.push_back("destroy"); }
};

Routine WaitNextFrame() {
    co_await NextFrame();
    gOrder.push_back("nextframe-routine");
}

Routine WaitEndOfFrame() {
    co_await EndOfFrame();
    gOrder.push_back("endofframe-routine");
}

class FrameOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Engine::Init({});
        gOrder.clear();
    }
    void TearDown() override { Engine::Reset(); }
};

}  // namespace

TEST_F(FrameOrderTest, OneFrameRunsEveryPhaseInItsPlace) {
    auto* object = GameObject::Create("Recorder");
    object->AddComponent<Recorder>();
    Engine::RunFrame(0.0f);  // Start and a first update, no physics time yet
    gOrder.clear();

    Routines::Start(nullptr, WaitNextFrame());
    Routines::Start(nullptr, WaitEndOfFrame());
    // With no delay, it fires when the tween phase of the next frame runs.
    Tweens::DelayedCall(0.0f, [] { gOrder.push_back("tween"); });
    Engine::AddPhase(Phase::Input, [] { gOrder.push_back("input"); });
    Engine::AddPhase(Phase::FixedStep, [] { gOrder.push_back("fixed"); });
    Engine::AddPhase(Phase::Draw, [] { gOrder.push_back("draw"); });
    Engine::AddPhase(Phase::FrameEnd, [] { gOrder.push_back("frame-end"); });
    // Only marks the object, so its component still gets update and late before "destroy" arrives,
    // after the end-of-frame routines.
    GameObject::Destroy(object);

    Engine::RunFrame(1.0f / 40.0f);  // one fixed step of 1/50 s fits

    EXPECT_EQ(gOrder, (std::vector<std::string>{"input", "fixed", "update", "nextframe-routine", "tween", "late",
                                                 "draw", "endofframe-routine", "destroy", "frame-end"}));
}

TEST_F(FrameOrderTest, FixedStepsFollowScaledTimeAndALongFrameIsCapped) {
    int steps = 0;
    Engine::AddPhase(Phase::FixedStep, [&] { ++steps; });
    struct Case {
        float frame;
        float timeScale;
        int expectedSteps;
    };
    // The cases share one accumulator, so their order matters. Steps last 0.02 s: 0.01 leaves a
    // remainder that the next 0.01 completes. 0.1 would hold five steps but runs four, and the
    // following 0.02 gives one step, not two, since the fifth was discarded.
    for (const Case& c : std::vector<Case>{{0.02f, 1.0f, 1}, {0.01f, 1.0f, 0}, {0.01f, 1.0f, 1},  // accumulates
                                           {0.1f, 1.0f, 4},    // capped at four a frame
                                           {0.02f, 1.0f, 1},   // the backlog was dropped
                                           {0.04f, 0.0f, 0}})  // paused time: no physics
    {
        steps = 0;
        Time::timeScale = c.timeScale;
        Engine::RunFrame(c.frame);
        EXPECT_EQ(steps, c.expectedSteps) << "frame " << c.frame << " scale " << c.timeScale;
    }
}
