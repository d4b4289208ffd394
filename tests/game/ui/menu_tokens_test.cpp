// The token counter: one token every 3 s up to 50 with its countdown text, the countdown that
// starts when a tap takes the count below 50, and the flying bundle of 50 that holds the table's
// taps while it flies.
#include "MenuWorld.h"

#include "game/core/EventCenterManager.h"
#include "game/core/TimerManager.h"
#include "game/core/events/BeginTokenRemainingEvent.h"
#include "game/core/events/DoAddTokenEvent.h"

using namespace uitest;

namespace {

class MenuTokenTest : public MenuWorld {
protected:
    void SetUp() override { BootToPlay(); }

    // The table holds still behind a popup (nothing reaches the collector to pay a token), while
    // the refill, on the timer service, goes on.
    void HoldTheTable() {
        ASSERT_NE(MainController::ShowUI<UI_Setting>(), nullptr);
        game->Advance(2.0);
    }
    static bool RefillRunning() { return TimerManager::Instance().Find(Object("Token/Text")) != nullptr; }

    void Refill(int cards, int secondsToNext) {
        Data().CardNum = cards;
        Data().NextGetCardCd = secondsToNext;
        EventCenterManager::Send<BeginTokenRemainingEvent>();
    }
};

}  // namespace

TEST_F(MenuTokenTest, OneTokenEveryThreeSecondsWithItsCountdown) {
    HoldTheTable();
    Refill(40, 3);
    EXPECT_TRUE(Active("Token/Text"));
    EXPECT_EQ(TextOf("Token/Text"), "Next card in 3s");
    game->Advance(1.05);
    EXPECT_EQ(TextOf("Token/Text"), "Next card in 2s");
    EXPECT_EQ(Data().CardNum, 40);
    game->Advance(2.0);
    EXPECT_EQ(Data().CardNum, 41);
    EXPECT_EQ(TextOf("Token/Num"), "41");
    EXPECT_EQ(TextOf("Token/Text"), "Next card in 3s");
    game->Advance(6.0);
    EXPECT_EQ(Data().CardNum, 43);
}

TEST_F(MenuTokenTest, TheFiftiethTokenHidesTheCountdownAndStopsTheRefill) {
    HoldTheTable();
    Refill(49, 1);
    game->Advance(1.05);
    EXPECT_EQ(Data().CardNum, 50);
    EXPECT_EQ(TextOf("Token/Num"), "50");
    EXPECT_FALSE(Active("Token/Text"));
    EXPECT_FALSE(RefillRunning());
    game->Advance(10.0);
    EXPECT_EQ(Data().CardNum, 50) << "the timer must not add past the cap";
}

TEST_F(MenuTokenTest, ATapBelowTheCapStartsTheCountdownAndAGrantAboveItStopsIt) {
    ASSERT_EQ(Data().CardNum, 50);
    EXPECT_FALSE(Active("Token/Text"));
    ASSERT_TRUE(TapTable());
    EXPECT_EQ(Data().CardNum, 49);
    EXPECT_EQ(TextOf("Token/Num"), "49");
    EXPECT_TRUE(Active("Token/Text"));
    EXPECT_TRUE(RefillRunning());

    ASSERT_TRUE(game->Reward("GameCard", 5));
    EXPECT_EQ(TextOf("Token/Num"), std::to_string(Data().CardNum));
    EXPECT_GE(Data().CardNum, 54);
    EXPECT_FALSE(Active("Token/Text"));
    EXPECT_FALSE(RefillRunning()) << "a count at the cap stops the countdown";
}

// A long time away refills to 40, set on the record at once: the counter shows it then, not at
// the next tick of the refill.
TEST_F(MenuTokenTest, AfterALongTimeAwayTheCounterShowsTheRefilledCount) {
    HoldTheTable();
    ASSERT_TRUE(game->Reward("GameCard", 30 - Data().CardNum));
    ASSERT_EQ(TextOf("Token/Num"), "30");
    game->Pause();
    ASSERT_TRUE(game->ClockShift(100));
    game->Resume();
    game->Frames(2);
    EXPECT_EQ(Data().CardNum, 40);
    EXPECT_EQ(TextOf("Token/Num"), "40");
}

TEST_F(MenuTokenTest, TheFlyingBundleHoldsTapsAndPaysFiftyWhenItLands) {
    // A bundle icon on a popup's layer, as the Virur Oruz greeting sends it.
    engine::GameObject* icon = engine::GameObject::Create("Icon", ui->GetLayerRoot(UILayers::PopupLayer)->gameObject());
    auto& rect = icon->AddRectTransform();
    rect.sizeDelta = {200, 200};
    icon->AddComponent<engine::ui::Image>()->SetSprite("Common/icon_token");
    game->Frames(1);

    const int before = Data().CardNum;
    EventCenterManager::Send(DoAddTokenEvent{&icon->transform()});
    engine::GameObject* copy = Object("FlyToken");
    ASSERT_NE(copy, nullptr) << "no copy flies";
    EXPECT_TRUE(GameManager::Existing()->FlyToken);
    engine::GameObject::Destroy(icon);  // the greeting closes at once; the copy flies on its own

    game->Advance(0.2);
    ASSERT_TRUE(TapTable());
    EXPECT_EQ(Data().CardNum, before) << "a tap while the bundle flies drops nothing";

    game->Advance(0.5);
    EXPECT_FALSE(GameManager::Existing()->FlyToken);
    EXPECT_EQ(Data().CardNum, before + UI_Menu::kTokenBundle);
    EXPECT_EQ(TextOf("Token/Num"), std::to_string(before + UI_Menu::kTokenBundle));
    EXPECT_EQ(Object("FlyToken"), nullptr);
}
