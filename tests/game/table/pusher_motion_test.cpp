// The pusher plate: it sweeps while the game plays, holds still while a popup pauses the game,
// and a push-all sweep runs its callback once, when the sweep is over.
#include "machinery_world.h"

#include "engine/platform/Resources.h"
#include "game/MainController.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIView.h"

#include <fstream>

namespace {

// A popup that does nothing but stand on the popup layer, so the game counts as paused.
class UI_TestPause : public UIView {
    ENGINE_COMPONENT(UI_TestPause)
public:
    void OnInit() override {}
    void OnShow(const std::any&) override {}
    void OnHide() override {}
};

// Looks the plate up afresh on each call, so no pointer is kept from one boot to the next.
// Forward, towards the collector, is towards smaller z.
float PlateZ() { return engine::Scene::Find("Pusher/Plate")->transform().localPosition.z; }

class PusherRun : public MachineryRun {
protected:
    TempDir assets{"coinpusher-pusher-assets"};

    void SetUp() override {
        std::filesystem::create_directories(assets / "prefabs/UIPanelPrefabs");
        std::ofstream(assets / "prefabs/UIPanelPrefabs/UI_TestPause.json")
            << R"({"name": "UI_TestPause", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                   "components": [{"type": "UI_TestPause"}]})";
        engine::Resources::SetRoots({assets.path()});
        UIManager::RegisterPanel("UI_TestPause", [] { return std::make_unique<UI_TestPause>(); });
    }
    // The game goes first, while the temporary asset folder still exists: `assets` belongs to this
    // class and is destroyed only after TearDown. Clearing the roots then keeps later tests from
    // looking in a deleted folder.
    void TearDown() override {
        game.reset();
        engine::Resources::SetRoots({});
    }
    void PauseGame() {
        ASSERT_NE(UIManager::Instance().ShowUIView("UI_TestPause", {}, {}, false), nullptr);
        ASSERT_TRUE(MainController::NeedGamePause());
    }
    void ResumeGame() {
        // Hidden at once, because the pause check on the next line runs with no frame in between.
        UIManager::Instance().HideUIViewImmediate(UIManager::Instance().FindView("UI_TestPause"));
        ASSERT_FALSE(MainController::NeedGamePause());
    }
    // How far the plate travels over `seconds`.
    float Travel(double seconds) {
        // Measures the range covered, not the net displacement: a plate going from 4.4 to 3.2 and
        // back gives 1.2, though it ends where it began. Both bounds start at the current
        // position, so a plate that holds still gives exactly 0.
        float low = PlateZ(), high = low;
        for (int i = 0; i * Harness::kFrameSeconds < seconds; ++i) {
            game->Frames(1);
            low = std::min(low, PlateZ());
            high = std::max(high, PlateZ());
        }
        return high - low;
    }
};

}  // namespace

TEST_F(PusherRun, ThePlateSweepsInPlayAndHoldsWhileTheGameIsPaused) {
    Boot();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GT(Travel(4.0), 1.0f) << "the plate sweeps once play has started";
    PauseGame();
    // This frame lets the controller take notice of the popup before measuring starts; movement
    // during it is not counted.
    game->Frames(1);
    EXPECT_TRUE(PusherController::Instance()->mStop);
    EXPECT_FLOAT_EQ(Travel(3.0), 0.0f);
    ResumeGame();
    game->Frames(1);
    EXPECT_FALSE(PusherController::Instance()->mStop);
    EXPECT_GT(Travel(4.0), 1.0f);

    PusherController::Instance()->stopPush();
    game->Frames(1);
    EXPECT_FLOAT_EQ(Travel(3.0), 0.0f) << "\"stop\" holds the plate";
}

TEST_F(PusherRun, APushAllSweepRunsItsCallbackOnceWhenItIsOverEvenAcrossAPause) {
    Boot();
    ASSERT_FALSE(HasFatalFailure());
    PusherController* pusher = PusherController::Instance();
    int calls = 0;
    pusher->startPushAll([&] { ++calls; });
    game->Frames(2);
    EXPECT_EQ(pusher->animator->CurrentStateName(), "push_all");
    // Forward lowers z, so the check below asks for a plate z under 4.4 - 2.0 = 2.4.
    const float rest = 4.4f;
    game->Advance(2.5);
    EXPECT_LT(PlateZ(), rest - 2.0f) << "the push-all sweep reaches far forward";
    PauseGame();
    // Longer than the 4 seconds allowed for the rest of the sweep after resuming, so a sweep that
    // ran on through the pause would have called back by now.
    game->Advance(6.0);
    EXPECT_EQ(calls, 0) << "the paused sweep is not over";
    EXPECT_EQ(pusher->animator->CurrentStateName(), "push_all");
    ResumeGame();
    // RunUntil gives the elapsed time, or -1 at the limit, so any value from 0 up means the
    // callback came.
    ASSERT_GE(RunUntil([&] { return calls > 0; }, 4.0), 0.0);
    EXPECT_NE(pusher->animator->CurrentStateName(), "push_all");
    // Leaves time for a second call to show up before the count is checked.
    game->Advance(3.0);
    EXPECT_EQ(calls, 1) << "the clip's event and the watch run it once between them";
    EXPECT_EQ(pusher->pushAllback, nullptr);
}

TEST_F(PusherRun, ANewPushAllReplacesThePendingCallback) {
    Boot();
    ASSERT_FALSE(HasFatalFailure());
    PusherController* pusher = PusherController::Instance();
    int first = 0, second = 0;
    pusher->startPushAll([&] { ++first; });
    // The first sweep must still be under way here, since its callback has to be pending when the
    // second request replaces it.
    game->Advance(1.0);
    pusher->startPushAll([&] { ++second; });
    game->Advance(8.0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}
