// The start guide of a new player's first run: four steps in order, each reported, shown once; a
// guide left after its first step (the app quit there) does not come back.
#include "FeaturesWorld.h"

#include "game/features/UI_WallGuide.h"

namespace {

class GuideTest : public FeaturesWorld {
protected:
    static constexpr const char* kGuide = "UI_WallGuide";
    // Which steps' buttons show, "1000" for the first.
    static std::string StepsShown() {
        std::string shown;
        for (int step = 1; step <= UI_WallGuide::kSteps; ++step)
            shown += MainActive(kGuide, "Guide_" + std::to_string(step)) ? '1' : '0';
        return shown;
    }
    bool PressStep(int step) { return PressMain(kGuide, "Guide_" + std::to_string(step)); }
    void RestartIntoTheGame() {
        ASSERT_TRUE(game->Restart()) << game->Error();
        game->Frames(1);
        MainController::InitOk = true;
        game->Advance(1.5);
        ASSERT_EQ(engine::Scene::ActiveSceneName(), "Game");
        ui = &UIManager::Instance();  // a new boot has a new panel manager
    }
};

TEST_F(GuideTest, ANewPlayerGoesThroughTheFourStepsOnceEachReported) {
    BootGame(false);
    ASSERT_TRUE(Shown(kGuide));
    EXPECT_TRUE(MainController::NeedGamePause()) << "the table waits for the guide";
    const char* expected[] = {"1000", "0100", "0010", "0001"};
    for (int step = 1; step <= UI_WallGuide::kSteps; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(StepsShown(), expected[step - 1]);
        EXPECT_EQ(Player().StartGuideStep, step - 1);
        ASSERT_TRUE(PressStep(step)) << game->Error();
        game->Frames(1);
    }
    EXPECT_FALSE(Shown(kGuide));
    EXPECT_EQ(Player().StartGuideStep, 4);
    EXPECT_EQ(GuideIds(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(MainController::NeedGamePause());

    RestartIntoTheGame();
    EXPECT_FALSE(Shown(kGuide)) << "a finished guide does not come back";
}

TEST_F(GuideTest, AGuideLeftAfterItsFirstStepWhenTheAppQuitDoesNotComeBack) {
    BootGame(false);
    ASSERT_TRUE(PressStep(1));
    game->Frames(1);
    EXPECT_EQ(StepsShown(), "0100");
    EXPECT_FALSE(PressStep(1)) << "the first step's button is gone";
    RestartIntoTheGame();
    EXPECT_EQ(Player().StartGuideStep, 1);
    EXPECT_FALSE(Shown(kGuide));
    EXPECT_FALSE(MainController::NeedGamePause());
}

}  // namespace
