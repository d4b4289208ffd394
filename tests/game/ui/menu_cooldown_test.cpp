// The cool-down displays of the wall, the shake and the more-cash button: the wall's stays frozen
// while the wall stands, the shake's counts down at once, each gives its button back at zero; the
// more-cash claim after its video opens its popup, draws the next amount and starts its 20 s.
#include "MenuWorld.h"

#include "game/ads/ADManager.h"
#include "game/ads/ADUtil.h"
#include "game/analytics/StatisticsManager.h"
#include "game/ui/ExtendsUtil.h"
#include "game/core/EventCenterManager.h"
#include "game/core/events/BeginShakeEvent.h"
#include "game/core/events/BeginWallEvent.h"
#include "game/table/WallController.h"
#include "sdk/ads/SimulatedAdNetwork.h"

using namespace uitest;

namespace {

class MenuCoolDownTest : public MenuWorld {
protected:
    void SetUp() override { BootToPlay(); }

    // Searches the scene root by root and returns the first wall controller found in a root or its
    // children, or null when there is none; the caller has to check.
    static WallController* Wall() {
        for (const auto& root : engine::Scene::Roots())
            if (auto* wall = root->GetComponentInChildren<WallController>()) return wall;
        return nullptr;
    }
};

}  // namespace

TEST_F(MenuCoolDownTest, TheWallsCoolDownIsFrozenWhileTheWallStandsAndRunsAfterwards) {
    WallController* wall = Wall();
    ASSERT_NE(wall, nullptr);
    // The two waits below are chosen around this value: 1.5 s falls inside the stay, and 1.5 + 2.5
    // = 4 s falls well after it.
    wall->wallTime = 2;  // a short stay keeps the test quick
    wall->UpWall();
    // The counter is in milliseconds and the label in seconds, so 20000 shows as "20".
    EXPECT_EQ(Data().WallCd, 20000);
    EXPECT_FALSE(Interactable("Wall"));
    EXPECT_TRUE(Active("Wall/cd"));
    EXPECT_TRUE(Active("Wall/Icon"));
    EXPECT_FALSE(Active("Wall/Anim"));
    EXPECT_EQ(TextOf("Wall/cd/time"), "20");

    game->Advance(1.5);
    ASSERT_GT(wall->wallContinueTime, 0.0f);
    EXPECT_EQ(Data().WallCd, 20000) << "frozen while the wall stands";
    EXPECT_EQ(TextOf("Wall/cd/time"), "20");

    game->Advance(2.5);
    ASSERT_LE(wall->wallContinueTime, 0.0f);
    EXPECT_LT(Data().WallCd, 20000) << "runs once the wall is down";
    // About 2 of the 4 seconds passed after the wall came down, leaving roughly 18000. Counting
    // through the whole 4 seconds would give about 16000, which this bound rules out.
    EXPECT_GT(Data().WallCd, 16000);
}

TEST_F(MenuCoolDownTest, TheShakesCoolDownRunsAtOnceAndEachButtonComesBackAtZero) {
    Data().ShakeCd = 20000;
    EventCenterManager::Send<BeginShakeEvent>();
    game->Advance(1.0);
    EXPECT_LT(Data().ShakeCd, 20000);
    // The label rounds up to whole seconds: 19000 gives 19999 / 1000 = 19, while 19001 gives 20000
    // / 1000 = 20. Time left therefore never shows as 0.
    EXPECT_EQ(TextOf("Shake/cd/time"), std::to_string((Data().ShakeCd + 999) / 1000));

    // Each row points at the live counter field, so the loop can set it and watch it run down. The
    // idle object is the icon shown during the cool-down and hidden once the button is ready. No
    // wall is raised in this test, so nothing freezes the wall's row.
    struct Case {
        const char* button;
        const char* idle;
        int* field;
        void (*begin)();
    } cases[] = {
        {"Shake", "Shake/icon", &Data().ShakeCd, [] { EventCenterManager::Send<BeginShakeEvent>(); }},
        {"Wall", "Wall/Icon", &Data().WallCd, [] { EventCenterManager::Send<BeginWallEvent>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        *c.field = 250;
        c.begin();
        EXPECT_FALSE(Interactable(c.button));
        // 250 ms rounds up to (250 + 999) / 1000 = 1.
        EXPECT_EQ(TextOf(std::string(c.button) + "/cd/time"), "1");
        game->Advance(0.6);
        EXPECT_LE(*c.field, 0);
        EXPECT_TRUE(Interactable(c.button));
        EXPECT_FALSE(Active(std::string(c.button) + "/cd"));
        EXPECT_TRUE(Active(std::string(c.button) + "/Anim"));
        EXPECT_FALSE(Active(c.idle));
        // The last step may carry the counter below zero, so the value reached is compared, not 0.
        const int settled = *c.field;
        game->Advance(0.5);
        EXPECT_EQ(*c.field, settled) << "a finished cool-down stops counting";
    }
}

TEST_F(MenuCoolDownTest, ACoolDownLeftFromTheLastRunShowsAgainAfterARestart) {
    // Both values outlast the 1.5 seconds and three frames that follow the restart, so both
    // buttons must still be cooling down when checked. No begin event is sent; the screen has to
    // pick the counters up by itself.
    Data().ShakeCd = 9000;
    Data().GetCashCd = 4000;
    ASSERT_TRUE(game->Restart());
    MainController::InitOk = true;
    game->Advance(1.5);
    game->Frames(3);
    ASSERT_NE(UI_Menu::Current(), nullptr);
    EXPECT_TRUE(Active("Shake/cd"));
    EXPECT_FALSE(Interactable("Shake"));
    EXPECT_TRUE(Active("MoreCash/cd"));
    EXPECT_FALSE(Active("MoreCash/NumBg"));
    EXPECT_FALSE(Interactable("MoreCash"));
}

class MenuMoreCashTest : public MenuWorld {
protected:
    void SetUp() override {
        // The answer is set before the game boots, so it already holds for the first video.
        sdk::SimulatedAdNetwork::SetAnswer(sdk::SimulatedAdAnswer::Watched);
        BootToPlay();
        game->Advance(1.5);  // the first video loads
    }
    // Runs the rewarded video to its end (at most 40 s), until the claim has opened its popup.
    void WatchTheVideo(size_t mark) {
        // Stepping single frames stops the wait as soon as the popup is reached, so little of the
        // new cool-down has passed when it is checked. Running out of time is not reported here;
        // the caller asserts it.
        for (double t = 0; t < 40 && !Reached("UI_GetCashNew", mark); t += Harness::kFrameSeconds) game->Frames(1);
    }
};

TEST_F(MenuMoreCashTest, TheClaimOpensItsPopupDrawsTheNextAmountByGroupAndCoolsDown) {
    struct Case {
        const char* group;
        int low, high;
    } cases[] = {{"B", 3, 7}, {"A", 5, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        game->Advance(1.5);  // the next video loads
        Data().GroupId = c.group;
        // The previous pass leaves a running cool-down, so it is cleared and the button refreshed
        // by hand before the next press.
        Data().GetCashCd = 0;
        Menu().RefreshMoreCash();
        ASSERT_TRUE(Interactable("MoreCash"));
        EXPECT_TRUE(Active("MoreCash/NumBg"));
        // This amount was drawn before the pass began, possibly under the other group, so it is
        // compared only with the label and not with the range of this group.
        const int shown = Data().GetCashNum;
        EXPECT_EQ(TextOf("MoreCash/NumBg/Text"), ExtendsUtil::CashShow(shown * 100, true));

        const size_t mark = Mark();
        ASSERT_TRUE(game->Press(PathOf("MoreCash"))) << game->Error();
        EXPECT_FALSE(Reached("UI_GetCashNew", mark)) << "nothing before the video";
        WatchTheVideo(mark);
        ASSERT_TRUE(Reached("UI_GetCashNew", mark)) << "the claim opens the cash popup";
        Dismiss("UI_GetCashNew");
        // The 20 s cool-down has just begun; up to one second may have gone by since the claim.
        EXPECT_EQ(Data().GetCashCd > 19000, true);
        EXPECT_FALSE(Interactable("MoreCash"));
        EXPECT_TRUE(Active("MoreCash/cd"));
        EXPECT_FALSE(Active("MoreCash/AdIcon"));

        // Many claims: every next amount lies in the group's range.
        for (int i = 0; i < 40; ++i) {
            // Calling the claim directly skips both the video and the disabled button, which makes
            // forty draws quick.
            Menu().ClaimMoreCash();
            Dismiss("UI_GetCashNew");
            EXPECT_GE(Data().GetCashNum, c.low);
            EXPECT_LE(Data().GetCashNum, c.high);
        }
    }
    // 200 ms is over well within the half second below, so the button has to come back.
    Data().GetCashCd = 200;
    Menu().RefreshMoreCash();
    game->Advance(0.5);
    EXPECT_TRUE(Interactable("MoreCash"));
    EXPECT_TRUE(Active("MoreCash/NumBg"));
    EXPECT_FALSE(Active("MoreCash/cd"));
}
