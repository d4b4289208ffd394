// The giveaways: the wheel's walk around its ring, a spin with the day's token landing on its
// target and paying its fragments, a video spin when no token is left and the token the next day
// gives back, the slots a row puts on the wheel (its first count until won, a kind at its limit
// never winning), the gift list's bars, and the main screen's button.
#include "FeaturesWorld.h"

#include "game/config/Giveaways_Record.h"
#include "game/config/TableStore.h"
#include "game/features/GiftItem.h"
#include "game/features/GiveawaysBtn.h"
#include "game/features/GiveawaysWheel.h"
#include "game/features/SpinItem.h"

#include "engine/scene/Scene.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// ---- The walk of the light ----

TEST(GiveawaysWheelWalk, PassesTheTargetThriceThenSlowsFromFourStepsBeforeItAndStopsOnIt) {
    // Each slot is tried as the target, because the walk starts from slot 0 and its length differs
    // with the target.
    for (int target = 0; target < GiveawaysWheel::kSlots; ++target) {
        SCOPED_TRACE(target);
        const auto steps = GiveawaysWheel::Walk(target);
        // Keeps the unsigned index n - 5 below from wrapping round.
        ASSERT_GT(steps.size(), 5u);
        EXPECT_EQ(steps.back().slot, target);
        int onTarget = 0;
        // The light is taken to rest on slot 0 before its first step, so the first step must lead
        // to slot 1.
        int previous = 0;
        for (const auto& step : steps) {
            EXPECT_EQ(step.slot, GiveawaysWheel::NextOnRing(previous)) << "the light moves one slot of the ring at a time";
            previous = step.slot;
            onTarget += step.slot == target;
        }
        // The final stop counts along with the passes. For target 0 the starting position is not
        // counted, as it is no step in the list.
        EXPECT_EQ(onTarget, GiveawaysWheel::kPasses + 1);
        // The four slow steps after the slot opposite the target, each 0.1 s longer.
        const size_t n = steps.size();
        // With eight slots and target 2 this is slot 5, and from there the ring runs 4, 0, 1, 2,
        // which makes exactly four steps to the target.
        EXPECT_EQ(steps[n - 5].slot, GiveawaysWheel::kSlots - 1 - target);
        const float slow[] = {0.15f, 0.25f, 0.35f, 0.45f};
        for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(steps[n - 4 + i].wait, slow[i], 1e-5f);
        for (size_t i = 0; i + 4 < n; ++i) EXPECT_NEAR(steps[i].wait, GiveawaysWheel::kFastStep, 1e-6f) << "step " << i;
    }
    // The ring: the top row left to right, the bottom row right to left.
    const int expected[] = {1, 2, 3, 7, 6, 5, 4, 0};
    int slot = 0;
    // Each result is fed into the next call. Slots 0 to 3 are the top row and 4 to 7 the bottom
    // one, so the light drops from 3 to 7 and climbs from 4 back to 0.
    for (int next : expected) EXPECT_EQ(slot = GiveawaysWheel::NextOnRing(slot), next);
}

// ---- The screen ----

class GiveawaysTest : public FeaturesWorld {
protected:
    static constexpr const char* kScreen = "UI_Giveaways";
    // The result is dereferenced at once, so call this only after the screen has been opened.
    static UI_Giveaways& Screen() { return *UIManager::Instance().FindView<UI_Giveaways>(); }
    // A wheel of fragments only: eight locked rows, so each spin pays fragments.
    static void FragmentRows(const std::string& firstRow = "") {
        // Builds the table as JSON text, one row for each slot of the wheel. A `firstRow` replaces
        // the Macbook row and must be a complete JSON object. Call it before OpenScreen, so that
        // the wheel is built from these rows.
        std::string rows = "[";
        const char* kinds[] = {"Macbook", "SamsungPhone", "SonyTV", "LV_Bag", "iPad", "DysonHairDryer", "Switch", "CashCard"};
        for (int i = 0; i < 8; ++i) {
            if (i > 0) rows += ",";
            if (i == 0 && !firstRow.empty()) rows += firstRow;
            else rows += std::string(R"({"Name": ")") + kinds[i] + R"(", "Weight": 1, "Limit": 0, "Lock": true, "FirstRewardNum": 0, "Num": 3})";
        }
        TableStore::LoadFromText<Giveaways_Record>(rows + "]", "test");
    }
    void OpenScreen() {
        ASSERT_TRUE(PressMenu("Collect")) << game->Error();
        game->Frames(2);
        ASSERT_TRUE(Shown(kScreen));
    }
    bool Spin() { return PressMain(kScreen, "View/RewardPanel/SpinButton"); }
    void RunWheel() {
        // Until gives -1 on running out of time, so any result from zero up means the wheel
        // stopped within 30 s.
        ASSERT_GE(Until([] { return !Screen().IsSpinning(); }, 30.0), 0.0) << "the wheel never stopped";
    }
    // Both icons sit under the same spin button; which of them is active tells how the next spin
    // will be paid for.
    static bool TokenButton() { return MainActive(kScreen, "View/RewardPanel/SpinButton/EnergyIconImage"); }
    static bool VideoButton() { return MainActive(kScreen, "View/RewardPanel/SpinButton/ADIcon"); }
};

TEST_F(GiveawaysTest, ASpinWithTheDaysTokenLandsOnItsTargetAndPaysItsFragments) {
    BootGame();
    FragmentRows();
    OpenScreen();
    ASSERT_EQ(Player().GiveawaysToken, 1) << "a new player has the day's token";
    EXPECT_TRUE(TokenButton());
    EXPECT_FALSE(VideoButton());
    EXPECT_EQ(MainText(kScreen, "UpLayer/TokenBg/Num"), "1");
    const int videos = Requests("RV");
    ASSERT_TRUE(Spin());
    EXPECT_EQ(Requests("RV"), videos) << "the token pays for the spin";
    EXPECT_EQ(Player().GiveawaysToken, 0);
    EXPECT_TRUE(VideoButton()) << "the next spin is for a video";
    EXPECT_TRUE(Screen().IsSpinning());
    // A copy on purpose: the screen builds a new wheel after the payout, and the prize has to be
    // looked up in the one that was spun.
    const auto wheel = Screen().SpinDatas();
    // The light stops on a slot and stays there until the payout.
    int stop = -1;
    // The light's slot is stored on every frame before the popup is checked, so `stop` ends up
    // with the slot lit when the reward popup appeared.
    ASSERT_GE(Until([&] {
        stop = Screen().CurIndex();
        return Shown("UI_GetReward");
    }, 30.0), 0.0);
    ASSERT_GE(stop, 0);
    EXPECT_EQ(Screen().LastTarget(), stop);
    const SpinItemData prize = wheel[static_cast<size_t>(stop)];
    EXPECT_EQ(Screen().LastPrize().RewardType, prize.RewardType);
    EXPECT_EQ(analyticstest::Count("giveaways"), 1);
    // Read while the popup is still open: the fragments are paid only after the button press, so
    // the difference is the prize alone.
    const int before = GameDataManager::Instance().GetNumByType(prize.RewardType);
    game->Advance(1.1);  // "No, thanks" shows after a second
    ASSERT_TRUE(Press("UI_GetReward", "Main/NoThanksButton")) << game->Error();
    game->Advance(3.0);
    EXPECT_EQ(GameDataManager::Instance().GetNumByType(prize.RewardType), before + prize.RewardNum);
    RunWheel();
    EXPECT_EQ(Screen().CurIndex(), -1) << "the light goes off with the new wheel";
}

TEST_F(GiveawaysTest, WithNoTokenASpinIsForAVideoAndOnlyADayWithNoneLeftGivesOneBack) {
    BootGame();
    FragmentRows();
    OpenScreen();
    // The token is written straight into the player's data, so the screen is closed and opened
    // again before its button is read.
    Player().GiveawaysToken = 0;
    ui->HideUIViewImmediate(&Screen());
    OpenScreen();
    EXPECT_TRUE(VideoButton());
    const int videos = Requests("RV");
    ASSERT_TRUE(Spin());
    ASSERT_EQ(Requests("RV"), videos + 1);
    EXPECT_EQ(LastAd().des, UI_Giveaways::kSpinDes);
    EXPECT_EQ(LastAd().sys, "giveaway");
    EXPECT_FALSE(Screen().IsSpinning()) << "not before the video";
    ASSERT_NO_FATAL_FAILURE(RunAdToItsEnd());
    game->Frames(2);
    EXPECT_TRUE(Screen().IsSpinning());
    EXPECT_EQ(Player().GiveawaysToken, 0) << "a video spin takes no token";
    RunWheel();
    // The prize popup of the video spin may still be up, and it has no part in the day change
    // below.
    if (Shown("UI_GetReward")) ui->HideUIViewImmediate(ui->FindView("UI_GetReward"));

    // The next day gives the token back, and the button shows it while the screen is open.
    ASSERT_TRUE(game->ClockShift(86400.0));
    game->Frames(2);
    EXPECT_EQ(Player().GiveawaysToken, 1);
    EXPECT_TRUE(TokenButton());
    // A day with the token unspent gives none more.
    ASSERT_TRUE(game->ClockShift(86400.0));
    game->Frames(2);
    // The daily gift fills up to one and does not add: the first new day took the count from 0 to
    // 1, the second leaves it at 1.
    EXPECT_EQ(Player().GiveawaysToken, 1);
}

TEST_F(GiveawaysTest, ALockedRowShowsItsFirstCountUntilThatPrizeIsFirstWon) {
    BootGame();
    // Against seven rows of weight 1, a weight of 1000000 misses about 7 times in a million. The
    // counts 5 and 1 differ so that the first win can be told from later ones.
    FragmentRows(R"({"Name": "Macbook", "Weight": 1000000, "Limit": 0, "Lock": true, "FirstRewardNum": 5, "Num": 1})");
    OpenScreen();
    // Asks the screen for its wheel on each call, so the same lambda sees the old wheel before the
    // spin and the rebuilt one after it. It gives -1 if no slot holds a Macbook.
    auto macbook = [] {
        for (const SpinItemData& slot : Screen().SpinDatas())
            if (slot.RewardType == Reward::Macbook) return slot.RewardNum;
        return -1;
    };
    EXPECT_EQ(macbook(), 5);
    ASSERT_TRUE(Spin());  // all but certain to land on the heavy Macbook row
    RunWheel();
    ASSERT_EQ(Screen().LastPrize().RewardType, Reward::Macbook);
    EXPECT_EQ(Screen().LastPrize().RewardNum, 5);
    // This flag switches the row from FirstRewardNum to Num, which turns the 5 above into the 1
    // below.
    EXPECT_TRUE(Player().GiveawaysFirstGet[0]);
    EXPECT_EQ(macbook(), 1) << "the wheel built after the win";
}

TEST_F(GiveawaysTest, ASlotWhoseKindIsAtItsLimitStaysOnTheWheelButNeverWins) {
    BootGame();
    // With weight 1000 against seven rows of 1, the gem would win about 99 draws in 100 if it were
    // allowed to, so 300 draws without one cannot be luck.
    FragmentRows(R"({"Name": "Gem", "Weight": 1000, "Limit": 38, "Lock": true, "FirstRewardNum": 0, "Num": 2})");
    Player().Gem = 38;
    OpenScreen();
    const auto& wheel = Screen().SpinDatas();
    const auto gem = std::find_if(wheel.begin(), wheel.end(), [](const SpinItemData& s) { return s.RewardType == Reward::Gem; });
    ASSERT_NE(gem, wheel.end()) << "the slot stays";
    // Holding 38 with a limit of 38 already blocks the prize: the limit is reached, not passed.
    EXPECT_FALSE(gem->CanGet);
    for (int draw = 0; draw < 300; ++draw) {
        const int target = GiveawaysWheel::PickTarget(wheel);
        ASSERT_GE(target, 0);
        ASSERT_NE(wheel[static_cast<size_t>(target)].RewardType, Reward::Gem) << "draw " << draw;
    }
    // One gem below the limit is enough to win again. The screen is reopened so that the wheel is
    // built with the new count, and it is fetched afresh below instead of through the earlier
    // reference.
    Player().Gem = 37;  // below its limit the heavy slot wins nearly always
    ui->HideUIViewImmediate(&Screen());
    OpenScreen();
    int gems = 0;
    for (int draw = 0; draw < 50; ++draw)
        gems += Screen().SpinDatas()[static_cast<size_t>(GiveawaysWheel::PickTarget(Screen().SpinDatas()))].RewardType == Reward::Gem;
    // About 49 or 50 of the 50 draws should be gems; 40 leaves ample room for chance.
    EXPECT_GT(gems, 40);
}

TEST_F(GiveawaysTest, TheGiftListShowsEveryPrizeWithABarThatAFirstFragmentAlreadyShows) {
    struct Case {
        int count, need;
        float width;
    } cases[] = {{0, 100, 0.0f}, {1, 100, 50.0f}, {21, 100, 50.0f}, {22, 100, 51.48f}, {50, 100, 117.0f},
                 {100, 100, 234.0f}, {150, 100, 234.0f}, {3, 0, 234.0f}};
    // A full bar is 234 wide. 21 of 100 would give 49.14 and is raised to the minimum of 50, while
    // 22 gives 51.48 and stands. Zero fragments show no bar, 150 of 100 stops at full width, and a
    // need of 0 counts as full instead of dividing by zero.
    for (const Case& c : cases)
        EXPECT_NEAR(GiftItem::BarWidth(c.count, c.need), c.width, 1e-3f) << c.count << "/" << c.need;

    BootGame();
    // Given before the screen opens, so these two rows test the first drawing of the list; the
    // reward added further down tests the update.
    GameDataManager::Instance().AddReward(Reward::CashCard, 1, true);
    GameDataManager::Instance().AddReward(Reward::Macbook, 250, true);
    OpenScreen();
    const auto& rows = Screen().GiftItems();
    ASSERT_EQ(rows.size(), 11u);
    std::set<Reward> kinds;
    for (const GiftItem* row : rows) kinds.insert(row->reward());
    EXPECT_EQ(kinds.size(), 11u) << "every prize once";
    EXPECT_EQ(rows[0]->reward(), Reward::CashCard) << "the cash card first";
    // Both lambdas read the row's objects at the moment of the call, so calling them again after a
    // reward shows the new state.
    auto bar = [&](int row) { return rows[static_cast<size_t>(row)]->gameObject()->Find("Bar/Fill")->rectTransform()->sizeDelta; };
    auto text = [&](int row) { return rows[static_cast<size_t>(row)]->gameObject()->Find("Bar/Text")->GetComponent<engine::ui::Text>()->text; };
    EXPECT_EQ(text(0), "1/100");
    // One of 100 would be only 2.34 wide, so the minimum width applies.
    EXPECT_FLOAT_EQ(bar(0).x, GiftItem::kMinBarWidth);
    EXPECT_FLOAT_EQ(bar(0).y, GiftItem::kBarHeight);
    EXPECT_EQ(rows[1]->reward(), Reward::Macbook);
    EXPECT_EQ(text(1), "250/500");
    EXPECT_FLOAT_EQ(bar(1).x, GiftItem::kBarWidth / 2);
    EXPECT_FLOAT_EQ(bar(2).x, 0.0f);
    // A fragment won while the list shows moves its bar at once.
    GameDataManager::Instance().AddReward(Reward::CashCard, 49, true);
    // 1 + 49 = 50 of 100, half the full width. No frame runs between the reward and this check, so
    // the row has to follow the change within the AddReward call.
    EXPECT_EQ(text(0), "50/100");
    EXPECT_FLOAT_EQ(bar(0).x, GiftItem::kBarWidth / 2);
}

TEST_F(GiveawaysTest, TheMainScreensButtonCyclesThePrizePicturesAndShowsItsDotWhileATokenWaits) {
    BootGame();
    auto* button = engine::Scene::Find(std::string(kMenu) + "Collect")->GetComponent<GiveawaysBtn>();
    ASSERT_NE(button, nullptr);
    auto* dot = engine::Scene::Find(std::string(kMenu) + "Collect/Dot");
    EXPECT_TRUE(dot->activeSelf()) << "the day's token waits";
    // The picture shown before any time passes is the first entry. The loop then adds one for each
    // kind, so the list ends with the first picture again.
    std::vector<int> shown = {button->CurrentKind()};
    for (size_t i = 1; i < GiveawaysBtn::kIconOrder.size() + 1; ++i) {
        game->Advance(GiveawaysBtn::kCycleSeconds);
        shown.push_back(button->CurrentKind());
    }
    std::vector<int> expected(GiveawaysBtn::kIconOrder.begin(), GiveawaysBtn::kIconOrder.end());
    expected.push_back(GiveawaysBtn::kIconOrder.front());  // round again
    EXPECT_EQ(shown, expected);
    Player().GiveawaysToken = 0;
    // The count is changed directly in the player's data, and the dot is looked at after one more
    // cycle of the button.
    game->Advance(GiveawaysBtn::kCycleSeconds);
    EXPECT_FALSE(dot->activeSelf());
}

}  // namespace
