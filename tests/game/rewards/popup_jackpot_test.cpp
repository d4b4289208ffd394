// The big-cash jackpot: a player's first one is free, every later one needs a video or pays
// nothing; the amounts by level and group.
#include "PopupWorld.h"

#include "game/rewards/UI_NewGetCash.h"

namespace {

constexpr const char* kPanel = "UI_NewGetCash";

class JackpotTest : public PopupWorld {
protected:
    void SetUp() override { Boot(); }
    UI_NewGetCash* Open(int level) {
        auto* panel = ui->ShowUIView<UI_NewGetCash>(level, {}, false);
        game->Advance(0.5);  // the amount and the buttons come after 0.4 s
        return panel;
    }
};

}  // namespace

TEST_F(JackpotTest, TheFirstJackpotIsFreeAndTheSecondNeedsAVideoOrPaysNothing) {
    int cash = Player().CommonCash;
    ASSERT_NE(Open(1), nullptr);
    EXPECT_FALSE(Active(kPanel, "Base/Btn/AdIcon"));
    EXPECT_FALSE(Active(kPanel, "Base/NoThanksButton"));
    EXPECT_TRUE(Active(kPanel, "Base/1"));
    ASSERT_TRUE(Press(kPanel, "Base/Btn")) << game->Error();
    game->Advance(0.5);
    EXPECT_EQ(Player().CommonCash - cash, 2500);
    EXPECT_EQ(Requests("RV"), 0);
    EXPECT_FALSE(Shown(kPanel));

    // The second: no thanks leaves it unpaid.
    cash = Player().CommonCash;
    ASSERT_NE(Open(2), nullptr);
    EXPECT_TRUE(Active(kPanel, "Base/Btn/AdIcon"));
    EXPECT_TRUE(Active(kPanel, "Base/2"));
    EXPECT_FALSE(Active(kPanel, "Base/1"));
    ASSERT_TRUE(Press(kPanel, "Base/NoThanksButton")) << game->Error();
    game->Advance(0.5);
    EXPECT_EQ(Player().CommonCash, cash);
    EXPECT_FALSE(Shown(kPanel));

    // The third: the claim is a video, paid once watched; a video closed early pays nothing.
    for (const char* answer : {"closed", "watched"}) {
        SCOPED_TRACE(answer);
        ASSERT_TRUE(game->AdAnswer(answer));
        game->Advance(1.5);
        cash = Player().CommonCash;
        ASSERT_NE(Open(3), nullptr);
        ASSERT_TRUE(Press(kPanel, "Base/Btn")) << game->Error();
        ASSERT_TRUE(AdOnScreen());
        RunAdToItsEnd();
        game->Advance(0.5);
        const bool watched = std::string(answer) == "watched";
        EXPECT_EQ(Player().CommonCash - cash, watched ? 800 : 0);
        EXPECT_EQ(Shown(kPanel), !watched);
        if (!watched) {
            ASSERT_TRUE(Press(kPanel, "Base/NoThanksButton"));
        }
        game->Advance(0.5);
    }
    EXPECT_EQ(Player().OpenBigRewardCount, 4);
    EXPECT_EQ(Sent("jackpot_open"), 4);
    EXPECT_EQ(Sent("jackpot_close"), 4);
}

TEST_F(JackpotTest, AmountsByLevelAndGroup) {
    struct Case {
        int level;
        const char* group;
        int amount;
    } cases[] = {{1, "A", 2500}, {2, "A", 1600}, {3, "A", 800}, {1, "B", 1500}, {2, "B", 800}, {3, "B", 400}};
    for (const Case& c : cases) {
        Player().GroupId = c.group;
        UI_NewGetCash* panel = Open(c.level);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->Amount(), c.amount) << "level " << c.level << ", group " << c.group;
        ui->HideUIViewImmediate(panel);
    }
}
