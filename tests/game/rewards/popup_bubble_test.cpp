// The cash bubble: a bubble collected on the table opens its popup; the first pays 1000 (500 in
// group B) with a plain claim, later ones are a video for double or nothing.
#include "PopupWorld.h"

#include "game/GameApp.h"
#include "game/rewards/UI_CashBubble.h"

namespace {

// Serves both as the name FindView looks for and as a part of the object paths.
constexpr const char* kPanel = "UI_CashBubble";

class CashBubbleTest : public PopupWorld {
protected:
    void SetUp() override { Boot(); }
    // The 0.4 s lets the panel open before a test presses anything on it.
    UI_CashBubble* Open() {
        auto* panel = ui->ShowUIView<UI_CashBubble>({}, {}, false);
        game->Advance(0.4);
        return panel;
    }
};

}  // namespace

TEST_F(CashBubbleTest, ABubbleCollectedOnTheTableOpensAFreeFirstClaimOfAThousand) {
    std::string error;
    ASSERT_TRUE(GameApp::SpawnTableItem("CircleMoney", 0, 0.5f, 1.0f, error)) << error;
    // The item has to travel to the collector first, so the table is watched in steps of 0.25 s
    // for at most 40 s of game time.
    for (double t = 0; t < 40.0 && !Shown(kPanel); t += 0.25) game->Advance(0.25);
    ASSERT_TRUE(Shown(kPanel)) << "the bubble never reached the collector";
    game->Advance(0.4);
    EXPECT_FALSE(Active(kPanel, "Main/CloseButton"));
    EXPECT_FALSE(Active(kPanel, "Main/ClaimButton/Icon"));
    EXPECT_EQ(TextOf(kPanel, "Main/ClaimButton/Claim"), "CLAIM");
    // Read just before the press, since only the difference is compared.
    const int cash = Player().CommonCash;
    ASSERT_TRUE(Press(kPanel, "Main/ClaimButton")) << game->Error();
    // Pressed again with no time passed in between, so the button has to refuse from the first
    // press on.
    EXPECT_FALSE(Press(kPanel, "Main/ClaimButton")) << "a second press pays nothing";
    game->Advance(0.5);
    EXPECT_EQ(Player().CommonCash - cash, 1000);
    EXPECT_TRUE(Player().HasGetCashBubble);
    // No "RV" request in the whole run shows that the first claim cost no video.
    EXPECT_EQ(Requests("RV"), 0);
}

TEST_F(CashBubbleTest, GroupBsFirstBubblePaysFiveHundredAndLaterOnesAVideoForDoubleOrNothing) {
    // Set before the panel opens, so that it is in place when the amount is chosen.
    Player().GroupId = "B";
    int cash = Player().CommonCash;
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Press(kPanel, "Main/ClaimButton")) << game->Error();
    game->Advance(0.5);
    EXPECT_EQ(Player().CommonCash - cash, 500);

    // Later bubbles: closing pays nothing; a watched video pays twice the drawn amount.
    UI_CashBubble* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Active(kPanel, "Main/CloseButton"));
    EXPECT_TRUE(Active(kPanel, "Main/ClaimButton/Icon"));
    EXPECT_EQ(TextOf(kPanel, "Main/ClaimButton/Claim"), "CLAIM X2");
    // Read afresh, because the first claim has already changed the balance.
    cash = Player().CommonCash;
    ASSERT_TRUE(Press(kPanel, "Main/CloseButton")) << game->Error();
    game->Advance(0.5);
    EXPECT_EQ(Player().CommonCash, cash);

    panel = Open();
    ASSERT_NE(panel, nullptr);
    // Taken while the panel is open. A drawn 450, for example, has to pay 900 after the video.
    const int amount = panel->Amount();
    EXPECT_GE(amount, 400);
    EXPECT_LE(amount, 600);
    ASSERT_TRUE(Press(kPanel, "Main/ClaimButton")) << game->Error();
    // RunAdToItsEnd passes at once when no ad is showing, so this has to be asserted first.
    ASSERT_TRUE(AdOnScreen());
    RunAdToItsEnd();
    game->Advance(0.5);
    EXPECT_EQ(Player().CommonCash - cash, amount * 2);
    EXPECT_FALSE(Shown(kPanel));
}
