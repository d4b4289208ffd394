// The main screen's counters: gold, cash and keys follow the player record's counter events, a
// flying payout rolls its counter up only when its icons land, with the added amount floating
// beside it; the screen registers the flying targets of every counter it shows.
#include "MenuWorld.h"

#include "game/ui/ExtendsUtil.h"
#include "game/rewards/FlyRewardManager.h"
#include "game/rewards/UIUtil.h"

using namespace uitest;

namespace {

class MenuCounterTest : public MenuWorld {
protected:
    void SetUp() override { BootToPlay(); }
};

// The expected texts come from ExtendsUtil too, so comparisons through these helpers check the
// number shown rather than its format.
std::string GoldText(int gold) { return ExtendsUtil::GetTokenShowString(gold); }
std::string CashText(int cash) { return ExtendsUtil::CashShow(cash, false); }

}  // namespace

TEST_F(MenuCounterTest, ARewardWithItsCounterEventShowsAtOnce) {
    struct Case {
        const char* kind;
        int amount;
        const char* counter;
        // The expected text is a function because it must read the holding after the reward; a
        // string stored in the table would be built before it.
        std::string (*expected)();
    } cases[] = {
        {"Gold", 1234567, "Top/Panel/Gold/num", [] { return GoldText(Data().Gold); }},
        {"Cash", 250, "Top/Panel/Cash/num", [] { return CashText(GameDataManager::Instance().Cash()); }},
        {"Key", 2, "Top/Panel/Key/num", [] { return std::to_string(Data().Key); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::string before = TextOf(c.counter);
        ASSERT_TRUE(game->Reward(c.kind, c.amount)) << game->Error();
        // Without this, a label that already showed the right text would pass even if the event
        // changed nothing.
        EXPECT_NE(TextOf(c.counter), before);
        EXPECT_EQ(TextOf(c.counter), c.expected());
    }
    // A literal pins the thousands separators, which the shared formatter cannot prove about
    // itself. It also relies on the gold starting at 0, as the reward is exactly 1234567.
    EXPECT_EQ(TextOf("Top/Panel/Gold/num"), "1,234,567");
}

TEST_F(MenuCounterTest, AFlyingPayoutRollsItsCounterUpWhenTheIconsLandAndFloatsTheAmount) {
    // A null plusText skips the floating text check, so only the gold row looks for one.
    struct Case {
        Reward kind;
        int amount;
        const char* counter;
        const char* plusText;
    } cases[] = {
        {Reward::Gold, 1200, "Top/Panel/Gold/num", "+1,200"},
        {Reward::Cash, 75, "Top/Panel/Cash/num", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(RewardName(c.kind));
        const std::string before = TextOf(c.counter);
        // The holding is read before paying, because the record grows at once while the label
        // still shows the old amount.
        const int holding = GameDataManager::Instance().GetNumByType(c.kind);
        MainController::AddRewardWithAnim(c.kind, c.amount, {540.0f, 900.0f, 0.0f});
        EXPECT_EQ(GameDataManager::Instance().GetNumByType(c.kind), holding + c.amount) << "paid at once";
        game->Frames(2);
        EXPECT_EQ(TextOf(c.counter), before) << "the counter waits for the icons";

        game->Advance(1.5);
        const std::string after = c.kind == Reward::Gold ? GoldText(holding + c.amount) : CashText(holding + c.amount);
        EXPECT_EQ(TextOf(c.counter), after);
        // No number animation may still be running, so the text above is the final one and the
        // next row starts with nothing rolling.
        EXPECT_EQ(UIUtil::RunningChangeNumCount(), 0u);
        if (c.plusText) {
            engine::GameObject* plus = engine::Scene::Find("MainController/MainLayerParent/UI_Menu/AddTexts/AddGoldText/Text");
            ASSERT_NE(plus, nullptr) << "no floating plus text";
            EXPECT_EQ(plus->GetComponent<engine::ui::Text>()->text, c.plusText);
        }
    }
}

// A counter without a registered target launches no flight, so one more running flight is the
// proof of registration. The text afterwards shows that the payout reached the right counter.
TEST_F(MenuCounterTest, EveryCounterIsAFlyingTarget) {
    struct Case {
        Reward kind;
        const char* counter;
    } cases[] = {{Reward::Gold, "Top/Panel/Gold/num"},
                 {Reward::Cash, "Top/Panel/Cash/num"},
                 {Reward::Key, "Top/Panel/Key/num"},
                 {Reward::GameCard, "Token/Num"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(RewardName(c.kind));
        const int holding = GameDataManager::Instance().GetNumByType(c.kind);
        auto& fly = FlyRewardManager::Instance();
        const int flightsBefore = fly.RunningFlights();
        MainController::AddRewardWithAnim(c.kind, 1, {540.0f, 900.0f, 0.0f});
        EXPECT_EQ(fly.RunningFlights(), flightsBefore + 1) << "no target, nothing flew";
        game->Advance(1.0);
        // All icons must have landed, which also gives the next row a clean count to start from.
        EXPECT_EQ(fly.RunningFlights(), 0);
        // Gold and cash go through their formatters, while keys and game cards are shown as plain
        // numbers.
        EXPECT_EQ(TextOf(c.counter), c.kind == Reward::Gold ? GoldText(holding + 1)
                                     : c.kind == Reward::Cash ? CashText(holding + 1)
                                                              : std::to_string(holding + 1));
    }
}
