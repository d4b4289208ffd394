// The Virur Oruz progress on the main screen: points fill the bar towards 500; the 500th point
// resets them, opens the start greeting, counts and reports the mode and shows its 30 s; the
// running mode's clock refreshes the bar.
#include "MenuWorld.h"

#include "support/AnalyticsEvents.h"
#include "game/core/EventCenterManager.h"
#include "game/core/events/CrazyTimeAddEvent.h"
#include "game/core/events/CrazyTimeImageFillEvent.h"
#include "game/core/events/StartCrazyTimeEvent.h"
#include "game/slot/CrazyTimeController.h"

#include <vector>

using namespace uitest;

namespace {

class MenuCrazyTimeTest : public MenuWorld {
protected:
    void SetUp() override {
        BootToPlay();
        // The mode itself is Virur Oruz's (tests/game/slot): here the screen's side of it is alone.
        if (auto* crazy = CrazyTimeController::Existing()) EventCenterManager::UnRegister<StartCrazyTimeEvent>(crazy);
    }
    static int Sent(const std::string& event) { return analyticstest::Count(event); }
};

}  // namespace

TEST_F(MenuCrazyTimeTest, PointsBelowTheGoalOnlyFillTheBar) {
    const size_t mark = Mark();
    for (int points : {1, 250, 499}) {
        SCOPED_TRACE(points);
        Data().CrazyTimeToken = points;
        EventCenterManager::Send<CrazyTimeAddEvent>();
        EXPECT_NEAR(FillOf("CrazyTime/Progress/Fill"), points / 500.0f, 1e-5f);
        EXPECT_EQ(TextOf("CrazyTime/Text"), std::to_string(points) + "/500");
        EXPECT_EQ(Data().CrazyTimeToken, points);
    }
    EXPECT_EQ(Data().CrazyTimeCount, 0);
    EXPECT_FALSE(Reached("UI_CrazyAddToken", mark));
    EXPECT_EQ(Sent("crazytime_start"), 0);
}

TEST_F(MenuCrazyTimeTest, TheFiveHundredthPointStartsAThirtySecondMode) {
    std::vector<int> started;  // Virur Oruz, as it answers the screen
    EventCenterManager::Register<StartCrazyTimeEvent>(this, [&](const StartCrazyTimeEvent& e) { started.push_back(e.time); });
    Data().CrazyTimeToken = 500;
    Data().CrazyTimeGetCash = 77;
    Data().CrazyTimeGetGold = 88;
    const size_t mark = Mark();
    EventCenterManager::Send<CrazyTimeAddEvent>();
    EXPECT_EQ(Data().CrazyTimeToken, 0);
    EXPECT_EQ(Data().CrazyTimeTime, 30000);
    EXPECT_EQ(Data().CrazyTimeCount, 1);
    EXPECT_EQ(Data().CrazyTimeGetCash, 0);
    EXPECT_EQ(Data().CrazyTimeGetGold, 0);
    EXPECT_TRUE(Reached("UI_CrazyAddToken", mark));
    Dismiss("UI_CrazyAddToken");
    EXPECT_EQ(Sent("crazytime_start"), 1);
    EXPECT_FLOAT_EQ(FillOf("CrazyTime/Progress/Fill"), 1.0f);
    EXPECT_EQ(TextOf("CrazyTime/Text"), "30s");
    EXPECT_EQ(started, std::vector<int>{30000});

    // More than the goal (points that came in while nobody listened) starts it the same way.
    Data().CrazyTimeToken = 612;
    EventCenterManager::Send<CrazyTimeAddEvent>();
    EXPECT_EQ(Data().CrazyTimeToken, 0);
    EXPECT_EQ(Data().CrazyTimeCount, 2);

    // A mode still running goes on from its time left.
    Data().IsCrazyTimeState = true;
    Data().CrazyTimeTime = 12000;
    EventCenterManager::Send<CrazyTimeAddEvent>();
    EXPECT_EQ(started, (std::vector<int>{30000, 30000, 12000}));
    EventCenterManager::UnRegister<StartCrazyTimeEvent>(this);
}

TEST_F(MenuCrazyTimeTest, TheRunningClockRefreshesTheBarAndItsSeconds) {
    struct Case {
        int ms;
        const char* text;
    } cases[] = {{30000, "30s"}, {12500, "12s"}, {9999, "09s"}, {0, "00s"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        Data().CrazyTimeTime = c.ms;
        EventCenterManager::Send<CrazyTimeImageFillEvent>();
        EXPECT_NEAR(FillOf("CrazyTime/Progress/Fill"), c.ms / 30000.0f, 1e-5f);
        EXPECT_EQ(TextOf("CrazyTime/Text"), c.text);
    }
    EXPECT_EQ(Data().CrazyTimeCount, 0) << "the clock alone starts nothing";
}
