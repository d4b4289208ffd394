// The tap rule through the real table: phases, caps, the scratch spacing, the drop width, tokens.
#include "gamerun_fixture.h"

#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "game/GameApp.h"
#include "game/table/CircleMoneyItem.h"
#include "game/table/ScrathCardItem.h"
#include "game/table/ThreeBox.h"
#include "game/table/VipCardItem.h"

namespace {

// Most tests here set the player's counters, find a seed whose first draw falls in the wanted
// band, tap with that seed and look at what dropped. The draw given to SeedWhere has to match the
// rule's own first draw, a number from 0 to 99, or the seed found would lead to another branch.
class TapRule : public TableRun {
protected:
    void SetUp() override {
        Boot();
        Data().CardNum = 500;  // taps under test never run dry
    }
    // One tap of the rule with the random source seeded just before; what it dropped.
    std::vector<TableItem*> TapSeeded(uint64_t seed) {
        // The listener has to exist before the tap to hear the new item register, and it lives for
        // this call only, so drops of earlier taps are not in the result.
        NewItems seen;
        Seed(seed);
        Game()->clickCoinControl();
        // An item registers a frame after it is made, so looking straight after the tap would find
        // nothing.
        game->Frames(2);
        return seen.Dropped();
    }
    void Spawn(const char* kind, int count) {
        // The items lie 0.3 of the width apart: two of them go to 0.2 and 0.5.
        for (int i = 0; i < count; ++i) ASSERT_TRUE(game->Spawn(kind, 0, 0.2f + 0.3f * i, 0.5f)) << game->Error();
        game->Frames(2);
    }
};

TEST_F(TapRule, TheFiftiethTapIsStillAStarterTapAndTheFiftyFirstIsNot) {
    // Both taps use this one seed, so the different drops come from the count of tokens used and
    // not from the draw.
    const uint64_t seed = SeedWhere([] { return engine::Random::Range(0, 100) >= 15; });  // a gold coin if normal
    // The tap under test brings the count from 49 to 50 and still follows the starter table; the
    // next one begins at 50 and is a normal tap.
    Data().TotalTokenUse = 49;
    Data().NextCanScrath = 5;
    auto fiftieth = TapSeeded(seed);
    ASSERT_EQ(fiftieth.size(), 1u);
    auto* coin = dynamic_cast<Coin*>(fiftieth[0]);
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(coin->IsCash()) << "the starter table drops cash coins only";
    EXPECT_EQ(Data().NextCanScrath, 5) << "starter taps leave the scratch spacing alone";
    EXPECT_EQ(Data().TotalTokenUse, 50);

    auto fiftyFirst = TapSeeded(seed);
    ASSERT_EQ(fiftyFirst.size(), 1u);
    coin = dynamic_cast<Coin*>(fiftyFirst[0]);
    ASSERT_NE(coin, nullptr);
    EXPECT_FALSE(coin->IsCash()) << "a normal tap with a >= 15 drops a gold coin";
    EXPECT_EQ(Data().NextCanScrath, 4);
}

TEST_F(TapRule, AVipCardDropsOnlyBelowTheBadgeCap) {
    Data().TotalTokenUse = 100;
    const uint64_t seed = SeedWhere([] { return engine::Random::Range(0, 100) == 0; });
    struct Case {
        int gemsHeld;
        int cardsOnTable;
        bool vipExpected;
    };
    // Gems held and cards lying on the table count together, and a card drops only while the sum
    // is below 38: 37 + 0 and 35 + 2 pass, 38 + 0 and 36 + 2 do not.
    for (Case c : {Case{37, 0, true}, Case{38, 0, false}, Case{36, 2, false}, Case{35, 2, true}}) {
        SCOPED_TRACE(testing::Message() << "gems " << c.gemsHeld << ", cards on the table " << c.cardsOnTable);
        Data().Gem = c.gemsHeld;
        const int before = Items()->VipCardNum();
        if (before < c.cardsOnTable) Spawn("CollectCoin", c.cardsOnTable - before);
        // Keep the count exact: cards beyond it leave the table first.
        while (Items()->VipCardNum() > c.cardsOnTable)
            for (auto& [id, item] : Items()->dataItems())
                if (dynamic_cast<VipCardItem*>(item)) {
                    item->LeaveAndDestroy();
                    // Leaving the table changes the map being walked, so the walk ends at once and
                    // the outer loop starts a new one if there are still too many cards.
                    break;
                }
        game->Frames(1);
        auto dropped = TapSeeded(seed);
        ASSERT_EQ(dropped.size(), 1u);
        EXPECT_EQ(dynamic_cast<VipCardItem*>(dropped[0]) != nullptr, c.vipExpected);
        if (!c.vipExpected) {
            EXPECT_NE(dynamic_cast<ThreeBox*>(dropped[0]), nullptr) << "at the cap a = 0 falls through to the three-box";
        }
        dropped[0]->LeaveAndDestroy();  // the next case counts from a clean table
        game->Frames(1);
    }
}

TEST_F(TapRule, AScratchCardWaitsTwentyOneTapsForTheNext) {
    Data().TotalTokenUse = 100;
    Data().NextCanScrath = 0;
    // Draws 6 and 7 are the scratch card's band; the same seed serves for the whole test, so only
    // the wait decides between card and icon.
    const uint64_t scratchDraw = SeedWhere([] {
        int a = engine::Random::Range(0, 100);
        return a == 6 || a == 7;
    });
    auto first = TapSeeded(scratchDraw);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NE(dynamic_cast<ScrathCardItem*>(first[0]), nullptr);
    EXPECT_EQ(Data().NextCanScrath, 20) << "21 set by the drop, less the tap's own step";

    // The same draw during the wait gives a big-cash icon instead.
    for (int wait = 20; wait >= 1; --wait) {
        // Each refused tap also takes one off the wait. The last round starts at 1, still gives
        // the icon and ends at 0, so the card comes back on the 21st tap after the first one.
        auto again = TapSeeded(scratchDraw);
        ASSERT_EQ(again.size(), 1u);
        EXPECT_EQ(again[0]->itemType, TableItemType::Chip) << "with " << wait << " taps still to wait";
    }
    EXPECT_EQ(Data().NextCanScrath, 0);
    auto next = TapSeeded(scratchDraw);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_NE(dynamic_cast<ScrathCardItem*>(next[0]), nullptr) << "the wait is over";
}

TEST_F(TapRule, TwoCashBubblesOnTheTableTurnTheBubbleDrawIntoAGoldCoin) {
    Data().TotalTokenUse = 100;
    const uint64_t bubbleDraw = SeedWhere([] {
        int a = engine::Random::Range(0, 100);
        return a >= 10 && a <= 14;
    });
    Spawn("CircleMoney", 1);
    // Guards the starting point: a bubble already lying on the table would make the first tap meet
    // the cap.
    ASSERT_EQ(Items()->CashBubbleNum(), 1);
    auto withOne = TapSeeded(bubbleDraw);
    ASSERT_EQ(withOne.size(), 1u);
    EXPECT_NE(dynamic_cast<CircleMoneyItem*>(withOne[0]), nullptr) << "one bubble lying: a second may drop";

    // The bubble just dropped counts with the spawned one, which brings the table to the cap
    // without another spawn.
    ASSERT_EQ(Items()->CashBubbleNum(), 2);
    auto withTwo = TapSeeded(bubbleDraw);
    ASSERT_EQ(withTwo.size(), 1u);
    auto* coin = dynamic_cast<Coin*>(withTwo[0]);
    ASSERT_NE(coin, nullptr);
    EXPECT_FALSE(coin->IsCash());
}

TEST_F(TapRule, ATapDropsAtItsWidthClampedToTheMarkers) {
    const engine::Vec3 left = Game()->coinLeft->transform().position();
    const engine::Vec3 right = Game()->coinRight->transform().position();
    auto* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const float screenW = static_cast<float>(engine::Window::Width());
    // Tap takes a fraction of the screen's width, so the middle of the two markers in pixels is
    // divided by that width: markers at 100 and 440 on a 540 wide screen would give 0.5.
    const float midScreen = (camera->WorldToScreenPoint(left).x + camera->WorldToScreenPoint(right).x) / 2 / screenW;
    struct Case {
        float screenX;
        float expectedX;
    };
    // The screen's edges must give the markers' own x, which shows the clamp; the middle tap shows
    // that between them the drop follows the finger.
    for (Case c : {Case{0.0f, left.x}, Case{1.0f, right.x}, Case{midScreen, (left.x + right.x) / 2}}) {
        SCOPED_TRACE(testing::Message() << "tap at " << c.screenX);
        NewItems seen;
        ASSERT_TRUE(game->Tap(c.screenX, 0.55f));
        game->Frames(3);
        auto dropped = seen.Dropped();
        ASSERT_EQ(dropped.size(), 1u) << "the tap reaches the table";
        // Only x and z are compared, since the item is already falling when it is looked at.
        EXPECT_NEAR(dropped[0]->transform().position().x, c.expectedX, 0.02f);
        EXPECT_NEAR(dropped[0]->transform().position().z, left.z, 0.02f);
        game->Advance(0.3f);
    }
}

TEST_F(TapRule, TheLastTokenStillDropsAndTheNextTapAsksForTokens) {
    Data().CardNum = 1;
    const int used = Data().TotalTokenUse;
    auto last = TapSeeded(7);
    EXPECT_EQ(last.size(), 1u);
    EXPECT_EQ(Data().CardNum, 0);
    EXPECT_EQ(Data().TotalTokenUse, used + 1);

    // Capturing starts before the refused tap, so that a request for the panel that shows up only
    // in the log is still found.
    engine::LogCapture logs;
    auto none = TapSeeded(8);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(Data().CardNum, 0);
    EXPECT_EQ(Data().TotalTokenUse, used + 1) << "a refused tap spends nothing";
    const auto panels = GameApp::DumpPanels().dump();
    EXPECT_TRUE(panels.find("UI_GetToken") != std::string::npos || logs.Contains("UI_GetToken"))
        << "the out-of-tokens panel is asked for";
}

TEST_F(TapRule, TapsBeforeTheRunStartsAreIgnored) {
    Game()->canClick = false;
    const int cards = Data().CardNum;
    auto dropped = TapSeeded(5);
    EXPECT_TRUE(dropped.empty());
    EXPECT_EQ(Data().CardNum, cards);
    // Taps are allowed again first, so that the flying bundle alone is what stops the next one.
    Game()->canClick = true;
    Game()->FlyToken = true;
    EXPECT_TRUE(TapSeeded(5).empty()) << "nor while a token bundle flies";
    EXPECT_EQ(Data().CardNum, cards);
}

}  // namespace
