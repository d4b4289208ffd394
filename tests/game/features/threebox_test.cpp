// The three-box draw: from the collector to the free box's payout (the chest flying from the
// item's place, the boxes revealed, shuffled to three slots, the free one opening by itself), the
// two others for a video each and the panel closing after the last, the group "B" cap of the free
// box, the big prize of every tenth box counted across draws, and no second draw over the first.
#include "FeaturesWorld.h"

#include "game/features/ThreeBoxItem.h"
#include "game/menu/UI_Menu.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Box(i) dereferences the panel without a check, so a draw must have been created before it is
// used. Its index names a box, not a place on screen: Box(0) stays the free box wherever the
// shuffle puts it.
class ThreeBoxTest : public FeaturesWorld {
protected:
    static constexpr const char* kPanel = "UI_ThreeBox";
    static UI_ThreeBox* Panel() { return UIManager::Instance().FindView<UI_ThreeBox>(); }
    static ThreeBoxItem& Box(int i) { return *Panel()->Box(i); }
    // Shown as the collector shows it, from the main screen's corner.
    UI_ThreeBox* Open() {
        // Returns null when the draw does not open at once, because another draw is on top or a
        // popup makes it wait. Callers assert on the result before they touch a box.
        return UIManager::ShowUI<UI_ThreeBox>(&UI_Menu::Current()->transform(), {}, true);
    }
    // From the show to the moment the free box has paid.
    static constexpr double kToFreeBoxPaid = UI_ThreeBox::kFlySeconds + UI_ThreeBox::kChestOpenSeconds +
                                             UI_ThreeBox::kRevealSeconds + ThreeBoxItem::kOpenSeconds + 0.1;
    int Balance(Reward kind) { return GameDataManager::Instance().GetNumByType(kind); }
};

TEST_F(ThreeBoxTest, ACollectedThreeBoxFliesInShufflesItsBoxesAndOpensTheFreeOneWhichPays) {
    BootGame();
    ASSERT_TRUE(game->Spawn("ThreeBox", 0, 0.5f, 1.2f)) << game->Error();
    // Panel() may be null until the item has been collected, so the lambda tests it before it asks
    // whether the object is active.
    ASSERT_GT(Until([] { return Panel() && Panel()->gameObject()->activeInHierarchy(); }, 5.0), 0.0)
        << "the collected item opened no draw";
    EXPECT_EQ(std::string(Panel()->Phase()), "flying");
    EXPECT_EQ(Player().ShowThreeBoxTimes, 1);
    EXPECT_EQ(analyticstest::Count("enter_threebox"), 1);
    EXPECT_FALSE(Active(kPanel, "Main")) << "the chest flies alone for a moment";
    EXPECT_TRUE(Active(kPanel, "BoxAnim/Anim"));
    // Read before any further frame runs, since the chest is already on its way to kChestEnd.
    const engine::Vec3 start = Child(kPanel, "BoxAnim")->transform().localPosition;
    EXPECT_GT(std::hypot(start.x - UI_ThreeBox::kChestEnd.x, start.y - UI_ThreeBox::kChestEnd.y), 100.0)
        << "the chest starts from the item's place, away from the middle";
    // Taken before the payout, so the differences at the end of the test hold only what the free
    // box paid.
    const int gold = Balance(Reward::Gold), cash = Balance(Reward::Cash);

    game->Advance(UI_ThreeBox::kFlySeconds + 0.05);
    EXPECT_TRUE(Active(kPanel, "Main"));
    const engine::Vec3 end = Child(kPanel, "BoxAnim")->transform().localPosition;
    EXPECT_NEAR(end.x, UI_ThreeBox::kChestEnd.x, 0.5);
    EXPECT_NEAR(end.y, UI_ThreeBox::kChestEnd.y, 0.5);
    // This wait needs no margin of its own: the extra 0.05 s of the wait before still counts, so
    // it ends just inside the revealing phase.
    game->Advance(UI_ThreeBox::kChestOpenSeconds);
    EXPECT_FALSE(Active(kPanel, "BoxAnim/Anim"));
    EXPECT_EQ(std::string(Panel()->Phase()), "revealing");
    EXPECT_TRUE(Box(0).IsOpen() && Box(1).IsOpen() && Box(2).IsOpen()) << "the rewards show before the cover";
    EXPECT_TRUE(Active(kPanel, "Mask")) << "no tap while the boxes move";

    game->Advance(UI_ThreeBox::kRevealSeconds + ThreeBoxItem::kOpenSeconds + 0.1);
    // Collects slot indices, not positions. Boxes on slots 2, 0 and 1 give three entries, while
    // two boxes sharing slot 1 would leave only two.
    std::set<int> slots;
    for (int i = 0; i < UI_ThreeBox::kBoxes; ++i) {
        const float x = Box(i).transform().localPosition.x;
        // The float comparison is exact, so a box must end on the very value from kSlotX. That
        // holds only once the shuffle is over, which is why the wait above covers it.
        const auto at = std::find(UI_ThreeBox::kSlotX.begin(), UI_ThreeBox::kSlotX.end(), x);
        ASSERT_NE(at, UI_ThreeBox::kSlotX.end()) << "box " << i << " at " << x;
        slots.insert(static_cast<int>(at - UI_ThreeBox::kSlotX.begin()));
    }
    EXPECT_EQ(slots.size(), 3u) << "each slot taken once";
    EXPECT_TRUE(Box(0).IsOpen()) << "the free box opened by itself";
    EXPECT_FALSE(Box(1).IsOpen());
    EXPECT_FALSE(Box(2).IsOpen());
    EXPECT_TRUE(Box(1).NeedsVideo() && Box(2).NeedsVideo());
    EXPECT_TRUE(Active(kPanel, "Main/ClaimButton"));
    EXPECT_TRUE(Active(kPanel, "Main/CloseBtn"));
    EXPECT_FALSE(Active(kPanel, "Mask"));
    // Only the box that was opened counts towards the big prize; the three shown open during the
    // reveal do not.
    EXPECT_EQ(Player().OpenThreeBoxNum, 1);
    EXPECT_EQ(TextOf(kPanel, "Main/BigReward/Text"), "1/10");
    const Reward paid = Box(0).reward();
    ASSERT_TRUE(paid == Reward::Cash || paid == Reward::Gold);
    // One balance must rise by the box's amount and the other must not move. If the box held 2000
    // gold, the gold difference is 2000 and the cash difference 0.
    EXPECT_EQ(Balance(Reward::Cash) - cash, paid == Reward::Cash ? Box(0).num() : 0);
    EXPECT_EQ(Balance(Reward::Gold) - gold, paid == Reward::Gold ? Box(0).num() : 0);
}

TEST_F(ThreeBoxTest, OpeningBothVideoBoxesClosesThePanelHalfASecondAfterTheLast) {
    BootGame();
    ASSERT_NE(Open(), nullptr);
    game->Advance(kToFreeBoxPaid);
    ASSERT_TRUE(Box(0).IsOpen());
    // Counted after the free box has paid, so the next request can only come from the tap on Box1.
    const int videos = Requests("RV");

    ASSERT_TRUE(Press(kPanel, "Main/Rewards/Box1")) << game->Error();
    ASSERT_EQ(Requests("RV"), videos + 1);
    EXPECT_EQ(LastAd().des, ThreeBoxItem::kVideoDes);
    EXPECT_EQ(LastAd().sys, "box3");
    EXPECT_FALSE(Box(1).IsOpen()) << "not before the video";
    // A fatal assertion inside the helper leaves only the helper, so this wrapper is what stops
    // the test when the ad does not run through.
    ASSERT_NO_FATAL_FAILURE(RunAdToItsEnd());
    game->Advance(ThreeBoxItem::kOpenSeconds + 0.1);
    EXPECT_TRUE(Box(1).IsOpen());
    EXPECT_TRUE(Shown(kPanel));

    // The claim button opens the one left, for its own video.
    ASSERT_TRUE(Press(kPanel, "Main/ClaimButton"));
    EXPECT_EQ(LastAd().des, UI_ThreeBox::kClaimVideoDes);
    ASSERT_NO_FATAL_FAILURE(RunAdToItsEnd());
    // Polls instead of waiting a fixed time, because the closing delay is measured from the moment
    // the last box has finished opening.
    ASSERT_GE(Until([] { return Box(2).IsOpen() && !Box(2).IsOpening(); }, ThreeBoxItem::kOpenSeconds + 1.0), 0.0);
    EXPECT_FALSE(Active(kPanel, "Main/ClaimButton")) << "no closed box is left";
    EXPECT_EQ(Player().OpenThreeBoxNum, 3);
    // The two waits bracket the close: with a delay of half a second the panel must still be there
    // at 0.4 s and be gone by 0.6 s.
    game->Advance(UI_ThreeBox::kAfterOpenSeconds - 0.1);
    EXPECT_TRUE(Shown(kPanel));
    game->Advance(0.2);
    EXPECT_FALSE(Shown(kPanel));
    const auto left = analyticstest::Sent("leave_threebox");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].properties.value("type", ""), "3");
}

TEST_F(ThreeBoxTest, TheFreeBoxOfAGroupBPlayerNeverPaysMoreThanNineHundredCash) {
    BootGame();
    // Must be set before Open(), since the rewards are already fixed when it returns and are read
    // without running a frame.
    Player().GroupId = "B";
    int cashDraws = 0;
    for (int draw = 0; draw < 60; ++draw) {
        ASSERT_NE(Open(), nullptr);
        const ThreeBoxItem& free = Box(0);
        if (free.reward() == Reward::Cash) {
            ++cashDraws;
            EXPECT_GE(free.num(), 600);
            EXPECT_LE(free.num(), 900);
        } else {
            EXPECT_EQ(free.reward(), Reward::Gold);
            EXPECT_GE(free.num(), 2000);
            EXPECT_LE(free.num(), 6000);
        }
        // The cap of 900 is for the free box alone; the two video boxes may hold up to 1200 cash.
        for (int i = 1; i < UI_ThreeBox::kBoxes; ++i)
            if (Box(i).reward() == Reward::Cash) EXPECT_LE(Box(i).num(), 1200);
        // Each draw has to be hidden before the next, or Open() would return null. No time passes
        // in between, so the loop checks what the boxes hold and never waits for a payout.
        ui->HideUIViewImmediate(Panel());
    }
    // Also makes sure that the cash limits above were really exercised and not skipped by a run of
    // gold.
    EXPECT_GT(cashDraws, 30) << "most free boxes hold cash";
}

TEST_F(ThreeBoxTest, TheTenthBoxAcrossDrawsPaysTheBigPrizeHalfASecondLaterAndStartsTheCountAgain) {
    BootGame();
    // Nine boxes are already counted, so the free box of this draw is the tenth and no video is
    // needed.
    Player().OpenThreeBoxNum = 9;
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(TextOf(kPanel, "Main/BigReward/Text"), "9/10");
    // Stops as soon as the free box is done. The stored count is already back at 0 by then, while
    // the big prize popup is still to come after kAfterOpenSeconds.
    ASSERT_GE(Until([] { return Box(0).IsOpen() && std::string(Panel()->Phase()) == "choosing"; }, kToFreeBoxPaid + 1.0), 0.0);
    EXPECT_EQ(Player().OpenThreeBoxNum, 0);
    EXPECT_FALSE(Shown("UI_GetCashNew"));
    game->Advance(UI_ThreeBox::kAfterOpenSeconds + 0.05);
    ASSERT_TRUE(Shown("UI_GetCashNew")) << "the big prize opens over the draw";
    EXPECT_EQ(TextOf("UI_GetCashNew", "Main/Num"), "$20");
    EXPECT_EQ(TextOf(kPanel, "Main/BigReward/Text"), "0/10");
    // Read after the free box has paid and before the claim, so the difference is the big prize
    // alone.
    const int cash = Balance(Reward::Cash);
    ASSERT_TRUE(Press("UI_GetCashNew", "Main/ClaimButton"));
    EXPECT_EQ(Balance(Reward::Cash), cash + UI_ThreeBox::BigPrizeCash);
}

TEST_F(ThreeBoxTest, ASecondDrawWhileOneIsOnTopOrWaitingDoesNothing) {
    BootGame();
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Open(), nullptr) << "one on top";
    // The refused call must not count as a draw shown.
    EXPECT_EQ(Player().ShowThreeBoxTimes, 1);
    // Clears the first draw away, so what follows tests waiting behind a different popup and not
    // the refusal above.
    ui->HideUIViewImmediate(Panel());
    // Behind another popup the draw waits its turn, once.
    ASSERT_NE(ui->ShowUIView("UI_CashBubble", {}, {}, false), nullptr);
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(Open(), nullptr);
    // Both calls returned null, but for different reasons: the first was queued and the second
    // dropped because the same panel was already waiting. Without that check there would be two
    // entries here.
    EXPECT_EQ(std::count_if(ui->mDelayUIs.begin(), ui->mDelayUIs.end(), [](const DelayUI& d) { return d.type == kPanel; }), 1);
}

}  // namespace
