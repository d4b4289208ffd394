// Routines and tweens together in the real frame loop: "move over 0.3 s, wait 0.3 s, then ..."
// finds the move finished.
#include "engine/core/Time.h"
#include "engine/routine/Routines.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Starts, from its Start, a routine that tweens and then waits as long as the tween.
class MoveThenWait : public Component {
    ENGINE_COMPONENT(MoveThenWait)
public:
    float seenY = -1.0f;
    int resumedAtFrame = -1;
    void Start() override { Routines::Start(this, Run()); }

private:
    Routine Run() {
        Tweens::LocalMoveY(transform(), 5.0f, 0.3f);
        co_await Seconds(0.3f);
        seenY = transform().localPosition.y;
        resumedAtFrame = static_cast<int>(Time::frameCount);
    }
};

}  // namespace

TEST(RoutineTweenTiming, ATweenHasEndedWhenAWaitOfTheSameLengthEnds) {
    Engine::Reset();
    Engine::Init({});
    // A tween made before the tween phase takes its first step in that frame; a wait counts from
    // the next one. So the routine resumes with the move complete, not one step short.
    auto* mover = GameObject::Create("Mover")->AddComponent<MoveThenWait>();
    for (int i = 0; i < 5; ++i) Engine::RunFrame(0.1f);
    EXPECT_EQ(mover->resumedAtFrame, 4);
    EXPECT_EQ(mover->seenY, 5.0f);
    Engine::Reset();
}
