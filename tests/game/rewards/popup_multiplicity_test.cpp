// The multiplier-strip popup: the strip always stops on the paid multiplier and never shows it
// beside it, rate 1 pays the base amount with no multiplier text, a higher rate pays its
// multiple, and a decline pays the base amount.
#include "PopupWorld.h"

#include "game/rewards/UIUtil.h"
#include "game/rewards/UI_MultiplicityReward.h"

#include <vector>

namespace {

constexpr const char* kPanel = "UI_MultiplicityReward";

class MultiplicityTest : public PopupWorld {
protected:
    void SetUp() override { Boot(); }
    UI_MultiplicityReward* Open(int rate, std::vector<int> rates, Reward reward = Reward::Gold, int amount = 100) {
        UIUtil::ShowRewardUI(reward, amount, TOpenBy::GamePlay, rate, std::move(rates), false);
        game->Advance(0.4);
        return ui->FindView<UI_MultiplicityReward>();
    }
};

}  // namespace

TEST_F(MultiplicityTest, TheStopCellShowsThePaidRateAndItsNeighboursNever) {
    struct Case {
        std::vector<int> rates;
        int rate;
    } cases[] = {{{1, 2, 3, 5, 10}, 1}, {{1, 2, 3, 5, 10}, 3}, {{1, 2, 3, 5, 10}, 10},
                 // the paid rate twice on the strip: its neighbours still never show it
                 {{2, 2, 3, 5, 10}, 2}, {{5, 3, 5, 2, 5}, 5}};
    for (const Case& c : cases) {
        for (int round = 0; round < 25; ++round) {
            SCOPED_TRACE("rate " + std::to_string(c.rate) + ", round " + std::to_string(round));
            UI_MultiplicityReward* panel = Open(c.rate, c.rates);
            ASSERT_NE(panel, nullptr);
            const std::vector<std::string> cells = panel->CellTexts();
            ASSERT_EQ(cells.size(), 31u);
            const std::string paid = "X" + std::to_string(c.rate);
            EXPECT_EQ(cells[27], paid);
            for (int n : {25, 26, 28, 29}) EXPECT_NE(cells[n], paid) << "cell " << n;
            // The resting view: Rates[1], Rates[2], "X?", Rates[3], Rates[4].
            EXPECT_EQ(cells[0], "X" + std::to_string(c.rates[1]));
            EXPECT_EQ(cells[2], "X?");
            EXPECT_EQ(cells[4], "X" + std::to_string(c.rates[4]));
            ui->HideUIViewImmediate(panel);
        }
    }
}

TEST_F(MultiplicityTest, AWatchedVideoPaysTheBaseTimesTheRateAndRateOneShowsNoMultiplier) {
    struct Case {
        Reward reward;
        int rate;
        int paid;
        bool multiplierShown;
    } cases[] = {{Reward::Gold, 1, 100, false}, {Reward::Gold, 3, 300, true}, {Reward::GameCard, 5, 500, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(RewardName(c.reward)) + " x" + std::to_string(c.rate));
        const int before = GameDataManager::Instance().GetNumByType(c.reward);
        UI_MultiplicityReward* panel = Open(c.rate, {1, 2, 3, 5, 10}, c.reward);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(Press(kPanel, "Main/MoreButton")) << game->Error();
        RunAdToItsEnd();
        game->Advance(1.0);
        EXPECT_FALSE(Press(kPanel, "Main/MoreButton")) << "the more button is gone while the strip runs";
        game->Advance(3.2);  // the strip has stopped on cell 27
        auto* strip = Child(kPanel, "Main/Random/mask/Panel");
        ASSERT_NE(strip, nullptr);
        EXPECT_FLOAT_EQ(strip->rectTransform()->anchoredPosition.x, -3875.0f);
        bool shown = false;
        for (int i = 0; i < 90 && Shown(kPanel); ++i) {
            shown = shown || Active(kPanel, "Main/rate");
            game->Frames(1);
        }
        EXPECT_FALSE(Shown(kPanel));
        EXPECT_EQ(shown, c.multiplierShown);
        EXPECT_EQ(GameDataManager::Instance().GetNumByType(c.reward) - before, c.paid);
        game->Advance(1.5);
    }
}

TEST_F(MultiplicityTest, DeclinedStillPaysTheBaseAmount) {
    const int before = Player().Gold;
    ASSERT_NE(Open(5, {1, 2, 3, 5, 10}), nullptr);
    game->Advance(1.0);  // the close button comes back after a second
    ASSERT_TRUE(Press(kPanel, "Main/CloseButton")) << game->Error();
    game->Advance(1.0);
    EXPECT_EQ(Player().Gold - before, 100);
    EXPECT_FALSE(Shown(kPanel));
}
