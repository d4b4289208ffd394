// The main screen over the table: it does not pause the game itself, a tap between its buttons
// drops one coin, a tap on a button drops none, and while a popup is up no tap reaches the table.
// Its start signal starts the game run exactly once.
#include "MenuWorld.h"

#include "game/core/EventCenterManager.h"
#include "game/core/events/RealStartGameEvent.h"
#include "game/table/TableItemManager.h"

using namespace uitest;

namespace {

class MenuPauseTest : public MenuWorld {
protected:
    void SetUp() override { BootToPlay(); }
    static int Drops() { return Data().TotalTokenUse; }
};

}  // namespace

TEST_F(MenuPauseTest, TheScreenAloneDoesNotPauseAndATapBetweenItsButtonsDropsOneCoin) {
    EXPECT_FALSE(MainController::NeedGamePause());
    EXPECT_TRUE(Stack("MainLayer").empty()) << "the screen is in no stack";
    const int drops = Drops();
    const int cards = Data().CardNum;
    ASSERT_TRUE(TapTable());
    EXPECT_EQ(Drops(), drops + 1) << "one tap, one coin (not one from the screen and one from the table)";
    EXPECT_EQ(Data().CardNum, cards - 1);
}

TEST_F(MenuPauseTest, TapsOnTheScreensButtonsOrUnderAPopupNeverReachTheTable) {
    struct Case {
        const char* what;
        float x, y;
    } buttons[] = {{"settings", 0.93f, 0.03f}, {"gold counter", 0.17f, 0.03f}, {"wall", 0.09f, 0.16f},
                   {"cash out", 0.88f, 0.85f}, {"more coins", 0.11f, 0.85f}};
    for (const Case& c : buttons) {
        SCOPED_TRACE(c.what);
        // Close what the last press opened, so each press starts from the bare screen.
        ui->HideUIView<UI_Setting>();
        ui->HideUIView("UI_CashCashOut");
        ui->HideUIView("UI_Wall");
        AfterAnimation();
        const int drops = Drops();
        ASSERT_TRUE(game->Tap(c.x, c.y));
        game->Frames(3);
        EXPECT_EQ(Drops(), drops);
    }

    ui->HideUIView<UI_Setting>();
    ui->HideUIView("UI_CashCashOut");
    AfterAnimation();
    ASSERT_NE(MainController::ShowUI<UI_Setting>(), nullptr);
    game->Advance(0.3);
    EXPECT_TRUE(MainController::NeedGamePause());
    const int drops = Drops();
    for (float x : {0.2f, 0.5f, 0.8f}) {
        ASSERT_TRUE(game->Tap(x, 0.6f));
        game->Frames(3);
    }
    // Straight to the tap area's button, as if the popup's dimmer had let the press through.
    ASSERT_TRUE(game->Press(PathOf("CoinClick")));
    EXPECT_EQ(Drops(), drops) << "no tap reaches the table while a popup is up";

    ui->HideUIView<UI_Setting>();
    AfterAnimation();
    EXPECT_FALSE(MainController::NeedGamePause());
    ASSERT_TRUE(TapTable());
    EXPECT_EQ(Drops(), drops + 1);
}

TEST_F(MenuPauseTest, TheStartSignalIsSentOnceAfterTheScreenIsShown) {
    int starts = 0;
    int listener = 0;
    EventCenterManager::Register<RealStartGameEvent>(&listener, [&](const RealStartGameEvent&) { ++starts; });
    game->Advance(2.0);
    EXPECT_EQ(starts, 0) << "the game run started once, before this test listened";

    ASSERT_TRUE(game->Restart());
    EventCenterManager::Register<RealStartGameEvent>(&listener, [&](const RealStartGameEvent&) { ++starts; });
    MainController::InitOk = true;
    game->Advance(1.5);
    for (int i = 0; i < 600 && !(GameManager::Existing() && GameManager::Existing()->canClick); ++i) game->Frames(1);
    EXPECT_EQ(starts, 1);
    ASSERT_NE(GameManager::Existing(), nullptr);
    EXPECT_TRUE(GameManager::Existing()->canClick);
    EventCenterManager::UnRegister<RealStartGameEvent>(&listener);
}
