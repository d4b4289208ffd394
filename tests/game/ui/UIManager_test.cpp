// The panel manager through the booted game: deferral, covering, single and twice-shown panels,
// destroy and re-creation, the window animations' structure check and the notch band.
#include "UiWorld.h"

#include "game/ui/UI_ADMask.h"
#include "game/ui/UI_Rate.h"
#include "game/ui/UI_Setting.h"

#include "engine/ui/Canvas.h"

#include <algorithm>

using namespace uitest;

namespace {

class PanelManagerTest : public UiWorld {
protected:
    void SetUp() override { Boot(); }
};

}  // namespace

// A popup asked for while another is open goes into a queue and the call returns null, so callers
// cannot count on getting a view back. The queue keeps the arguments too: the 7 given here reaches
// OnShow only after two other popups have closed.
TEST_F(PanelManagerTest, TwoPopupsInOneFrameShowOneAfterTheOther) {
    EXPECT_NE(MainController::ShowUI<UI_Setting>(), nullptr);
    EXPECT_EQ(MainController::ShowUI<UI_Rate>(), nullptr);  // deferred
    EXPECT_EQ(MainController::ShowUI<UI_TestPopup>(7), nullptr);
    EXPECT_TRUE(ui->HasWaitShow());
    EXPECT_EQ(Stack("PopupLayer"), std::vector<std::string>{"UI_Setting"});
    EXPECT_TRUE(MainController::NeedGamePause());

    // Each close releases one waiting popup, in the order they were asked for.
    MainController::HideUI<UI_Setting>();
    AfterAnimation();
    EXPECT_EQ(Stack("PopupLayer"), std::vector<std::string>{"UI_Rate"});
    EXPECT_FALSE(Shown("UI_Setting"));
    // Still waiting behind UI_Rate, so its OnShow has not run.
    EXPECT_EQ(Journal::Count("UI_TestPopup", "show:7"), 0);

    MainController::HideUI<UI_Rate>();
    AfterAnimation();
    EXPECT_EQ(Stack("PopupLayer"), std::vector<std::string>{"UI_TestPopup"});
    EXPECT_EQ(Journal::Count("UI_TestPopup", "show:7"), 1);
    // The queue is empty as soon as its last popup is shown, even though that popup is still open.
    EXPECT_FALSE(ui->HasWaitShow());

    MainController::HideUI<UI_TestPopup>();
    AfterAnimation();
    EXPECT_TRUE(Stack("PopupLayer").empty());
    EXPECT_FALSE(MainController::NeedGamePause());
}

// What holds a popup back is another popup, not any open panel: with only a main-layer screen up,
// the popup is shown at once. The screen stays visible beneath it, as the two layers have separate
// stacks, and it pauses the game by itself.
TEST_F(PanelManagerTest, AMainLayerScreenDoesNotDeferAPopup) {
    ASSERT_NE(MainController::ShowUI<UI_TestScreen>(), nullptr);
    EXPECT_TRUE(MainController::NeedGamePause());
    EXPECT_NE(MainController::ShowUI<UI_TestPopup>(1), nullptr);
    EXPECT_EQ(Stack("MainLayer"), std::vector<std::string>{"UI_TestScreen"});
    EXPECT_EQ(Stack("PopupLayer"), std::vector<std::string>{"UI_TestPopup"});
    EXPECT_TRUE(Shown("UI_TestScreen"));
}

TEST_F(PanelManagerTest, ACoveredPopupIsRevealedWithOnReShowAndClosingTheCoverReleasesNothing) {
    ASSERT_NE(MainController::ShowUI<UI_TestPopup>(1), nullptr);
    game->Advance(0.3);
    // The last argument, false, turns the deferral off; with the default this call would queue the
    // panel and return null.
    ASSERT_NE(MainController::ShowUI<UI_TestOther>(2, {}, false), nullptr);  // pushed on top
    EXPECT_FALSE(Shown("UI_TestPopup"));
    // Being covered is not being closed: the popup disappears from view but gets no hide call,
    // which is why it later returns through OnReShow.
    EXPECT_EQ(Journal::Count("UI_TestPopup", "hide"), 0);
    EXPECT_EQ(MainController::ShowUI<UI_Rate>(), nullptr);  // waits

    MainController::HideUI<UI_TestOther>();
    AfterAnimation();
    EXPECT_TRUE(Shown("UI_TestPopup"));
    EXPECT_EQ(Journal::Count("UI_TestPopup", "reshow"), 1);
    EXPECT_EQ(Journal::Count("UI_TestPopup", "show:1"), 1);  // no second OnShow
    EXPECT_EQ(Stack("PopupLayer"), std::vector<std::string>{"UI_TestPopup"});
    EXPECT_TRUE(ui->HasWaitShow());  // the popup stack was not emptied

    // Closing the last popup empties the stack, and only that lets the waiting UI_Rate through.
    MainController::HideUI<UI_TestPopup>();
    AfterAnimation();
    EXPECT_EQ(Stack("PopupLayer"), std::vector<std::string>{"UI_Rate"});
}

TEST_F(PanelManagerTest, ASinglePanelIsRefusedOnTopOfItsLayerAndWhileItWaits) {
    MainController::Wait(-1, nullptr);
    game->Frames(1);
    EXPECT_EQ(Stack("LoadingLayer"), std::vector<std::string>{"UI_ADMask"});
    // The mask is already on top of its layer, so the second request gives null and adds no entry.
    // A doubled entry would need a second StopWait to clear.
    EXPECT_EQ(ui->ShowUIView<UI_ADMask>(UI_WaitData{}), nullptr);
    EXPECT_EQ(Stack("LoadingLayer"), std::vector<std::string>{"UI_ADMask"});
    game->Advance(5);
    EXPECT_TRUE(Shown("UI_ADMask"));  // no timed end: it stays
    MainController::StopWait();
    game->Frames(1);
    EXPECT_TRUE(Stack("LoadingLayer").empty());
    EXPECT_FALSE(Shown("UI_ADMask"));

    ASSERT_NE(MainController::ShowUI<UI_TestPopup>(1), nullptr);
    // Null comes back both for a queued and for a refused panel, so these two calls look alike.
    // The difference shows at the end: after one showing the queue is empty, where a second entry
    // would still be waiting.
    EXPECT_EQ(MainController::ShowUI<UI_TestSingle>(), nullptr);  // queued once
    EXPECT_EQ(MainController::ShowUI<UI_TestSingle>(), nullptr);  // refused
    MainController::HideUI<UI_TestPopup>();
    AfterAnimation();
    EXPECT_EQ(Stack("PopupLayer"), std::vector<std::string>{"UI_TestSingle"});
    EXPECT_FALSE(ui->HasWaitShow());
}

TEST_F(PanelManagerTest, ATimedWaitMaskClosesItselfThenCallsBack) {
    int called = 0;
    MainController::Wait(1.0f, [&] {
        ++called;
        EXPECT_FALSE(Shown("UI_ADMask"));  // closed first
    });
    // 0.9 s is short of the 1 s wait and 0.2 s more passes it, so the callback must run between
    // the two checks, and once.
    game->Advance(0.9);
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(Shown("UI_ADMask"));
    game->Advance(0.2);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(Stack("LoadingLayer").empty());

    // Stopped early, a timed mask never calls back.
    MainController::Wait(1.0f, [&] { ++called; });
    // Stopped halfway; the next second carries the clock to 1.5 s, past the moment when the
    // callback would have come, and the count stays at 1.
    game->Advance(0.5);
    MainController::StopWait();
    game->Advance(1.0);
    EXPECT_EQ(called, 1);
}

// There is one instance, but the stack holds an entry for each showing. A close takes off the top
// entry, and as the entry below is the same panel, it comes straight back with OnReShow instead of
// staying hidden.
TEST_F(PanelManagerTest, APanelShownTwiceNeedsTwoCloses) {
    ASSERT_NE(MainController::ShowUI<UI_TestPopup>(1), nullptr);
    game->Advance(0.3);
    ASSERT_NE(MainController::ShowUI<UI_TestPopup>(2, {}, false), nullptr);
    EXPECT_EQ(Journal::Count("UI_TestPopup", "show:2"), 1);
    EXPECT_EQ(Stack("PopupLayer"), (std::vector<std::string>{"UI_TestPopup", "UI_TestPopup"}));

    MainController::HideUI<UI_TestPopup>();
    AfterAnimation();
    EXPECT_TRUE(Shown("UI_TestPopup"));
    EXPECT_EQ(Journal::Count("UI_TestPopup", "reshow"), 1);
    EXPECT_EQ(Stack("PopupLayer"), std::vector<std::string>{"UI_TestPopup"});
    // Opened again: the content ends at full size.
    game->Advance(0.3);
    // Child 1 is the window's content. A closing animation has just run on this same object, so
    // the reopening has to bring its scale back to 1.
    auto* content = ui->FindView("UI_TestPopup")->gameObject()->GetChild(1);
    EXPECT_FLOAT_EQ(content->transform().localScale.x, 1.0f);

    MainController::HideUI<UI_TestPopup>();
    AfterAnimation();
    EXPECT_FALSE(Shown("UI_TestPopup"));
    // Unlike covering, each close counts as a hide, including the first one, after which the panel
    // came back.
    EXPECT_EQ(Journal::Count("UI_TestPopup", "hide"), 2);
    EXPECT_TRUE(Stack("PopupLayer").empty());
    // A third close of the hidden panel changes nothing.
    MainController::HideUI<UI_TestPopup>();
    AfterAnimation();
    EXPECT_EQ(Journal::Count("UI_TestPopup", "hide"), 2);
}

TEST_F(PanelManagerTest, AClosedPanelKeepsItsInstanceAndADestroyedOneIsBuiltAgain) {
    UIView* first = MainController::ShowUI<UI_TestPopup>(1);
    ASSERT_NE(first, nullptr);
    MainController::HideUI<UI_TestPopup>();
    AfterAnimation();
    // The same pointer and a single init: a normal close only hides the panel, so whatever it set
    // up in init is still there at the next show.
    EXPECT_EQ(MainController::ShowUI<UI_TestPopup>(2), first);
    EXPECT_EQ(Journal::Count("UI_TestPopup", "init"), 1);

    // True asks for the panel to be destroyed, so first must not be used after the animation. The
    // rebuild is proved by the second init and not by comparing pointers, since a new object may
    // land at the old address.
    first->CloseSelf(true);
    AfterAnimation();
    EXPECT_EQ(ui->FindView("UI_TestPopup"), nullptr);
    UIView* second = MainController::ShowUI<UI_TestPopup>(3);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Journal::Count("UI_TestPopup", "init"), 2);
}

TEST_F(PanelManagerTest, ShowAndHideSetAndClearTheBonusClockPause) {
    // The flag is static and outlives a single test, so it is set to a known value before the
    // show.
    UIManager::isCrazyTimePause = false;
    MainController::ShowUI<UI_TestScreen>();
    EXPECT_TRUE(UIManager::isCrazyTimePause);
    // The immediate hide plays no closing animation, so the flag and the journal can be checked
    // without advancing the game.
    ui->HideUIViewImmediate(ui->FindView("UI_TestScreen"));
    EXPECT_FALSE(UIManager::isCrazyTimePause);
    EXPECT_EQ(Journal::Count("UI_TestScreen", "hide"), 1);
}

TEST_F(PanelManagerTest, PanelsThatCannotBeShownReturnNull) {
    engine::LogCapture logs;
    EXPECT_EQ(ui->ShowUIView("UI_NotWrittenYet"), nullptr);
    // Asked twice on purpose: the log mentions the missing class once, while the request list
    // grows by one each time.
    EXPECT_EQ(ui->ShowUIView("UI_NotWrittenYet"), nullptr);
    // A panel of a feature not built yet is logged once, as missing, not as a failed load.
    EXPECT_EQ(logs.Count("no panel class UI_NotWrittenYet in this build"), 1);
    EXPECT_FALSE(logs.Contains("加载失败"));
    const auto& asked = ui->MissingPanelRequests();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "UI_NotWrittenYet"), 2) << "every request is still counted";
    ui->HideUIView("UI_NotWrittenYet");  // hiding a panel never shown does nothing
    EXPECT_TRUE(Panels().empty());

    // A window without dimmer, content and blocker neither animates nor calls back.
    bool called = false;
    // The window itself is still shown and returned; only the opening animation refuses its
    // structure, and with it goes the callback that would follow.
    ASSERT_NE(MainController::ShowUI<UI_TestBroken>({}, [&] { called = true; }), nullptr);
    game->Advance(0.5);
    EXPECT_TRUE(logs.Contains("结构不对!不能使用此动画"));
    EXPECT_FALSE(called);
}

// ---------------------------------------------------------------------------
// The notch band
// ---------------------------------------------------------------------------

namespace {

class NotchTest : public UiWorld {
protected:
    // A band of 100 pixels at the top of the 540 x 960 window, which leaves 860 for the layers.
    void SetUp() override { Boot(100); }
};

}  // namespace

TEST_F(NotchTest, LayerRootsStopUnderTheBandAndAWindowsDimmerCoversIt) {
    for (UILayers layer : kAllUILayers) {
        // Measured in window pixels after layout, so the check covers what is drawn and not just
        // the anchors that were set.
        auto rect = engine::ui::Canvas::ScreenRectOf(*ui->GetLayerRoot(layer)->gameObject());
        ASSERT_TRUE(rect) << UILayerName(layer);
        EXPECT_NEAR(rect->y, 100.0f, 0.5f) << UILayerName(layer);  // top edge, window pixels from the top
        EXPECT_NEAR(rect->height, 860.0f, 0.5f) << UILayerName(layer);
        EXPECT_NEAR(rect->width, 540.0f, 0.5f) << UILayerName(layer);
    }
    auto* panel = MainController::ShowUI<UI_TestPopup>(1);
    ASSERT_NE(panel, nullptr);
    game->Advance(0.4);  // the dimmer is fitted when it starts; the opening has ended
    // Child 0 is the dimmer. Its layer root starts at 100, so it has to reach 100 pixels above its
    // own parent to start at 0 and fill all 960.
    auto dimmer = engine::ui::Canvas::ScreenRectOf(*panel->gameObject()->GetChild(0));
    ASSERT_TRUE(dimmer);
    EXPECT_NEAR(dimmer->y, 0.0f, 0.5f);
    EXPECT_NEAR(dimmer->height, 960.0f, 0.5f);
    auto content = engine::ui::Canvas::ScreenRectOf(*panel->gameObject()->GetChild(1));
    EXPECT_NEAR(content->y, 100.0f, 0.5f);  // the content stays under the band
}
