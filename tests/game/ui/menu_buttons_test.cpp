// The main screen's buttons reach their panels by name (the cash buttons choose the preface or the
// cash-out screen), the scratch button asks for its video, more coins pays out only at its goal,
// the cash-out guide is checked once at a time, and the red dots follow the boosters' counters.
#include "MenuWorld.h"

#include "game/table/ShakeController.h"

#include "game/ads/ADUtil.h"
#include "game/core/EventCenterManager.h"
#include "game/core/events/BeginGuideEvent.h"
#include "game/core/events/ShowScratchCardEvent.h"
#include "game/core/events/GuideEndEvent.h"
#include "game/core/events/RefreshMoreCoinsProgressEvent.h"
#include "game/core/events/RefreshUIMENUITEM.h"
#include "game/ui/GuideType.h"
#include "game/ui/UI_Guide.h"

using namespace uitest;

namespace {

// Every test gets its own fixture object and starts from the state BootToPlay leaves. The cases
// inside one test share that single run, so each loop has to set the fields it depends on and
// close what it opened.
class MenuButtonTest : public MenuWorld {
protected:
    void SetUp() override { BootToPlay(); }
};

}  // namespace

TEST_F(MenuButtonTest, EachButtonReachesItsPanelByName) {
    struct Case {
        const char* button;
        bool seenPreface;
        const char* panel;
    } cases[] = {
        {"Wall", false, "UI_Wall"},
        {"Shake", false, "UI_Shake"},
        {"Collect", false, "UI_Giveaways"},
        {"Top/Panel/Gold", false, "UI_CashoutPre"},
        {"Top/Panel/Cash", false, "UI_CashoutPre"},
        {"CoBtn", false, "UI_CashoutPre"},
        {"Top/Panel/Gold", true, "UI_CashCashOut"},
        {"Top/Panel/Cash", true, "UI_CashCashOut"},
        {"CoBtn", true, "UI_CashCashOut"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.seenPreface ? ", preface seen" : ""));
        // This flag alone chooses the screen for the three cash buttons: false leads to
        // UI_CashoutPre, true to UI_CashCashOut. It is written on every pass because opening the
        // preface changes it.
        Data().HasShowCoPre = c.seenPreface;
        // Three rows in a row expect the same panel, so each press needs its own starting point;
        // otherwise an earlier opening could pass for this one.
        const size_t mark = Mark();
        // Pressing a button must leave TotalTokenUse unchanged, so the count is taken just before
        // the press.
        const int drops = Data().TotalTokenUse;
        ASSERT_TRUE(game->Press(PathOf(c.button))) << game->Error();
        EXPECT_TRUE(Reached(c.panel, mark));
        EXPECT_EQ(Data().TotalTokenUse, drops) << "a button is not a tap of the table";
        Dismiss(c.panel);
    }
    // The settings panel is the last one opened, so a plain Shown check is enough and nothing has
    // to be dismissed for a later case.
    ASSERT_TRUE(game->Press(PathOf("Top/Setting"))) << game->Error();
    EXPECT_TRUE(Shown("UI_Setting"));
}

TEST_F(MenuButtonTest, TheScratchButtonAsksForItsVideo) {
    int cards = 0;  // the scratch card game, as it answers the screen
    EventCenterManager::Register<ShowScratchCardEvent>(this, [&](const ShowScratchCardEvent&) { ++cards; });
    // Requests made during start-up may already be in the list, so the press is measured as
    // exactly one more than this size.
    const size_t asked = ADUtil::Requests().size();
    ASSERT_TRUE(game->Press(PathOf("Scratch"))) << game->Error();
    ASSERT_EQ(ADUtil::Requests().size(), asked + 1);
    // The size check above stops the test when nothing was added, so there is a last element to
    // read here.
    const AdRequest& request = ADUtil::Requests().back();
    EXPECT_EQ(request.kind, "RV");
    EXPECT_EQ(request.des, "show scratch Rv");
    EXPECT_EQ(request.sys, "game");
    EXPECT_EQ(request.uiName, "UI_Menu");
    EXPECT_EQ(cards, 0) << "not before the video";
    game->Advance(10.0);
    EXPECT_EQ(cards, 1) << "the watched video opens a card";
    // The handler refers to the local counter, which ends with this function, so the registration
    // is removed first.
    EventCenterManager::UnRegister<ShowScratchCardEvent>(this);
}

TEST_F(MenuButtonTest, MoreCoinsFillsTowardsItsGoalAndPaysOnlyThere) {
    // 40 towards the goal of 100 gives a fill of 40 / 100 = 0.4. The field is written directly, so
    // the event below is what brings the screen up to date.
    Data().MoreCoinsCount = 40;
    EventCenterManager::Send<RefreshMoreCoinsProgressEvent>();
    EXPECT_NEAR(FillOf("MoreCoins/Progress"), 0.4f, 1e-5f);
    EXPECT_TRUE(Active("MoreCoins/Icon"));
    EXPECT_FALSE(Active("MoreCoins/Anim"));
    // The press itself still succeeds below the goal; it is the unchanged count that shows nothing
    // was paid.
    ASSERT_TRUE(game->Press(PathOf("MoreCoins")));
    EXPECT_EQ(Data().MoreCoinsCount, 40) << "below the goal the button does nothing";

    Data().MoreCoinsCount = 100;
    EventCenterManager::Send<RefreshMoreCoinsProgressEvent>();
    EXPECT_FLOAT_EQ(FillOf("MoreCoins/Progress"), 1.0f);
    EXPECT_FALSE(Active("MoreCoins/Icon"));
    EXPECT_TRUE(Active("MoreCoins/Anim"));
    const int times = Data().MoreCoinTimes;
    // At the goal one press adds one to MoreCoinTimes and empties the count. The fill drops to 0
    // without this test sending another refresh event.
    ASSERT_TRUE(game->Press(PathOf("MoreCoins")));
    EXPECT_EQ(Data().MoreCoinTimes, times + 1);
    EXPECT_EQ(Data().MoreCoinsCount, 0);
    EXPECT_FLOAT_EQ(FillOf("MoreCoins/Progress"), 0.0f);
}

TEST_F(MenuButtonTest, TheCashOutGuideIsCheckedOnceAtATimeAndActsOnlyOnATapOfItsArea) {
    auto begin = [] { EventCenterManager::Send(BeginGuideEvent{GuideType::Cashout_Cash}); };
    begin();
    begin();  // a second request while the first waits
    EXPECT_TRUE(Menu().mIsCheckingGuide);
    // Sent while the first check is still pending: if the screen took it, the guide type read
    // below would be the wrong one.
    EventCenterManager::Send(BeginGuideEvent{GuideType::Cashout_Amazon});  // not this screen's guide
    game->Frames(4);
    EXPECT_FALSE(Menu().mIsCheckingGuide);
    ASSERT_TRUE(Shown("UI_Guide"));
    auto* guide = ui->FindView<UI_Guide>();
    EXPECT_EQ(guide->guideType(), GuideType::Cashout_Cash);
    // Comparing the whole layer, not just looking for the guide, is what exposes a second guide
    // from the doubled request.
    EXPECT_EQ(Stack("MaskLayer"), std::vector<std::string>{"UI_Guide"}) << "one guide, not two";

    // Opening needs both a tap on the area and one of the two types Cashout_Cash or
    // NewPlayer_CashOut1; the first three rows each break one of these conditions.
    struct Case {
        GuideType type;
        bool tappedArea;
        bool opens;
    } cases[] = {{GuideType::Cashout_Cash, false, false},
                 {GuideType::Cashout_Amazon, true, false},
                 {GuideType::PlayGame, true, false},
                 {GuideType::Cashout_Cash, true, true},
                 {GuideType::NewPlayer_CashOut1, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Data().HasShowCoPre = false;  // the introduction marks itself seen when it opens
        const size_t mark = Mark();
        EventCenterManager::Send(GuideEndEvent{c.type, c.tappedArea});
        EXPECT_EQ(Reached("UI_CashoutPre", mark), c.opens);
        // This also runs for the rows where nothing opened, so every pass ends the same way.
        Dismiss("UI_CashoutPre");
    }
}

TEST_F(MenuButtonTest, TheGuideWaitsWhilePanelsPauseTheGame) {
    ASSERT_NE(MainController::ShowUI<UI_Setting>(), nullptr);
    EventCenterManager::Send(BeginGuideEvent{GuideType::Cashout_Cash});
    // After a whole second the flag is still set: the request is kept waiting, not dropped.
    game->Advance(1.0);
    EXPECT_TRUE(Menu().mIsCheckingGuide);
    EXPECT_FALSE(Shown("UI_Guide"));
    ui->HideUIView<UI_Setting>();
    // The settings panel has to finish closing first. The guide then appears within two frames
    // from the original request, as no second event is sent.
    AfterAnimation();
    game->Frames(2);
    EXPECT_FALSE(Menu().mIsCheckingGuide);
    EXPECT_TRUE(Shown("UI_Guide"));
}

TEST_F(MenuButtonTest, RedDotsFollowTheBoosterCounters) {
    // The middle rows with unequal counters show that each dot reads its own field. The last row,
    // 3/0, leaves the shake dot off for the check after the loop.
    struct Case {
        int wall, shake;
    } cases[] = {{1, 1}, {0, 2}, {0, 0}, {3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wall) + "/" + std::to_string(c.shake));
        Data().isUseWall = c.wall;
        Data().isUseShake = c.shake;
        EventCenterManager::Send<RefreshUIMENUITEM>();
        EXPECT_EQ(Active("Wall/Dot"), c.wall > 0);
        EXPECT_EQ(Active("Shake/Dot"), c.shake > 0);
    }

    // A shake on the table refreshes the screen's booster buttons too.
    Data().isUseShake = 1;
    // Writing the counter alone does not light the dot, so the change seen after Shake() must come
    // from the shake itself.
    EXPECT_FALSE(Active("Shake/Dot"));
    ShakeController::Instance()->Shake();
    EXPECT_TRUE(Active("Shake/Dot"));
}
