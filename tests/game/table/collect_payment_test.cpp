// What the collector pays: a coin's value reaches its counter 4.4 s after the coin fell in, with
// a token every seventh coin and Virur Oruz progress; what falls off elsewhere pays nothing.
#include "machinery_world.h"

#include "game/config/Country_Record.h"
#include "game/core/CoreWorld.h"
#include "game/table/CollectCoinEffect.h"
#include "game/table/CollectOtherEffectMgr.h"
#include "game/table/EffectSpace.h"
#include "game/rewards/UI_NewGetCash.h"
#include "game/scratch/ScratchCardView.h"
#include "game/ui/UIManager.h"

#include "engine/core/Log.h"
#include "support/CollectedNumbers.h"

#include <algorithm>
#include <vector>

// Both coin families run through one booted world, so every baseline is read again at the start of
// each pass; the second coin must not be measured against counts the first one changed.
TEST_F(MachineryRun, ACollectedCoinIsPaid4Point4SecondsAfterItFellIn) {
    BootStill();
    struct Case {
        CoinType type;
        Reward counter;
        int value;
    };
    for (const Case& c : {Case{CoinType::Coin100, Reward::Gold, 100}, Case{CoinType::Green25, Reward::Cash, 25}}) {
        auto& data = GameDataManager::Instance();
        const int before = data.GetNumByType(c.counter);
        const int collected = Data().TotalDroyCount;
        const int crazy = Data().CrazyTimeToken;
        const int more = Data().MoreCoinsCount;
        Coin* coin = PlaceCoin(c.type, OverCollector(0.3f));
        ASSERT_NE(coin, nullptr);
        // RunUntil gives a negative number when its time limit passes first, so comparing with 0.0
        // turns a timeout into a failure. Stopping at the count also starts the payment clock at
        // the moment the coin fell in.
        ASSERT_GE(RunUntil([&] { return Data().TotalDroyCount > collected; }, 3.0), 0.0) << "the coin never reached the collector";
        // In the collector: counted at once, back in its pool, not yet paid.
        EXPECT_EQ(Data().TotalDroyCount, collected + 1);
        EXPECT_EQ(Data().CrazyTimeToken, crazy + 1);
        EXPECT_EQ(Data().MoreCoinsCount, more + 1);
        EXPECT_FALSE(coin->gameObject()->activeSelf());
        EXPECT_FALSE(coin->IsRegistered());
        // The two steps bracket the payment: nothing may have arrived after 4.3 s, and the full
        // value must be there after 4.3 + 0.2 = 4.5 s.
        game->Advance(4.3);
        EXPECT_EQ(data.GetNumByType(c.counter), before) << "paid before its flight ended";
        game->Advance(0.2);
        EXPECT_EQ(data.GetNumByType(c.counter), before + c.value);
        game->Advance(3.0);
        EXPECT_EQ(data.GetNumByType(c.counter), before + c.value) << "paid twice";
    }
}

// Tokens follow the running total, not the coins of one session: a token is due whenever
// TotalDroyCount reaches a multiple of 7, so the total has to survive the restart.
TEST_F(MachineryRun, EverySeventhCollectedCoinGivesATokenAcrossRestarts) {
    BootStill();
    // Starting at 5, the two coins below bring the total to 6 and then 7, so just the second one
    // earns a token.
    Data().TotalDroyCount = 5;
    const int tokens = Data().CardNum;
    for (int i = 0; i < 2; ++i) {
        PlaceCoin(CoinType::Coin1, OverCollector(-1.0f + i));
        RunUntil([&] { return Data().TotalDroyCount == 6 + i; }, 3.0);
    }
    EXPECT_EQ(Data().TotalDroyCount, 7);
    EXPECT_EQ(Data().CardNum, tokens + 1);

    ASSERT_TRUE(Restart());
    Settle();
    // The total may have passed 7 while the table settled after the restart, so the loop below
    // counts from fresh baselines instead of assuming 7.
    ASSERT_GE(Data().TotalDroyCount, 7);
    const int collectedAfter = Data().TotalDroyCount;
    const int tokensAfter = Data().CardNum;
    int tokensGiven = 0;
    // Fourteen coins in a row cross exactly two multiples of 7 wherever the count begins: from 7
    // they are 14 and 21, and from 9, which runs through 10 to 23, they are the same two. The
    // coins are spread from x = -1.3 to 1.3.
    for (int i = 1; i <= 14; ++i) {
        PlaceCoin(CoinType::Coin1, OverCollector(-1.5f + 0.2f * i));
        ASSERT_GE(RunUntil([&] { return Data().TotalDroyCount == collectedAfter + i; }, 3.0), 0.0);
        if ((collectedAfter + i) % 7 == 0) ++tokensGiven;
        // Checked as soon as the coin is counted, without waiting for its number's flight: the
        // token comes with the count, while the coin's own value comes later.
        EXPECT_EQ(Data().CardNum, tokensAfter + tokensGiven) << "after collected coin " << collectedAfter + i;
    }
    EXPECT_EQ(tokensGiven, 2);
}

// In the mode a coin adds to the cash or gold total at once and its usual payment still follows,
// but the progress towards the next round, CrazyTimeToken, stands still.
TEST_F(MachineryRun, DuringVirurOruzACoinFeedsItsTotalsAndLightsNoLamp) {
    BootStill();
    Data().IsCrazyTimeState = true;
    const int crazy = Data().CrazyTimeToken;
    const int cash = GameDataManager::Instance().Cash();
    PlaceCoin(CoinType::Green5, OverCollector(1.4f));
    PlaceCoin(CoinType::Coin50, OverCollector(-1.4f));
    // The coins may land in different frames, so the wait is for both totals; stopping at the
    // first would make the other check depend on timing.
    ASSERT_GE(RunUntil([&] { return Data().CrazyTimeGetCash > 0 && Data().CrazyTimeGetGold > 0; }, 3.0), 0.0);
    EXPECT_EQ(Data().CrazyTimeGetCash, 5);
    EXPECT_EQ(Data().CrazyTimeGetGold, 50);
    EXPECT_EQ(Data().CrazyTimeToken, crazy);
    game->Advance(5.0);
    EXPECT_EQ(GameDataManager::Instance().Cash(), cash + 5) << "still paid normally";
    EXPECT_EQ(std::count(Data().SlotState.begin(), Data().SlotState.end(), true), 0);
}

TEST_F(MachineryRun, WhatFallsOffTheSideIsLost) {
    BootStill();
    const int gold = Data().Gold;
    const int gems = Data().Gem;
    const int collected = Data().TotalDroyCount;
    // Past the right edge of the table, near the front: down onto the floor.
    Coin* coin = PlaceCoin(CoinType::Coin500, {2.95f, 0.3f, -2.3f});
    TableItem* vip = Place(TableItemType::CollectCoin, CoinType::None, {-2.95f, 0.3f, -2.3f});
    ASSERT_NE(vip, nullptr);
    // A lost coin goes back to its pool and is merely inactive, but this item is destroyed. The
    // ObjectRef turns false then, where the raw pointer would dangle, so vip must not be used
    // after the wait.
    engine::ObjectRef vipObject = vip->gameObject();
    ASSERT_GE(RunUntil([&] { return !coin->gameObject()->activeSelf() && !vipObject; }, 5.0), 0.0)
        << "the fallen items never left the table";
    // Longer than the 4.4 s payment delay, so a payment wrongly started by the fall would have
    // shown by now.
    game->Advance(6.0);
    EXPECT_EQ(Data().Gold, gold);
    EXPECT_EQ(Data().Gem, gems);
    EXPECT_EQ(Data().TotalDroyCount, collected);
    EXPECT_EQ(CollectOtherEffectMgr::Instance()->GetVipCardNum(), 0);
    EXPECT_EQ(Items()->ItemCount(), 0u);
}

// GetVipCardNum counts the card in flight together with those waiting. Tokens are given when a
// card falls in, gems one by one as each flight ends.
TEST_F(MachineryRun, VipCardsFlyOneAtATimeAndAllArrive) {
    BootStill();
    const int gems = Data().Gem;
    const int tokens = Data().CardNum;
    auto* flights = CollectOtherEffectMgr::Instance();
    Place(TableItemType::CollectCoin, CoinType::None, OverCollector(-0.8f));
    Place(TableItemType::CollectCoin, CoinType::None, OverCollector(0.8f));
    ASSERT_GE(RunUntil([&] { return flights->GetVipCardNum() == 2; }, 3.0), 0.0);
    EXPECT_NE(flights->mCurEffect, nullptr);
    // Of the two cards counted above, one is mCurEffect and the other is in mWait; a size of 2
    // would mean that no flight had begun.
    EXPECT_EQ(flights->mWait.size(), 1u) << "the second card waits for the first";
    EXPECT_EQ(Data().CardNum, tokens + 2);
    ASSERT_GE(RunUntil([&] { return Data().Gem == gems + 1; }, 6.0), 0.0);
    EXPECT_EQ(flights->GetVipCardNum(), 1);
    ASSERT_GE(RunUntil([&] { return Data().Gem == gems + 2; }, 6.0), 0.0);
    EXPECT_EQ(flights->GetVipCardNum(), 0);
    EXPECT_EQ(flights->mCurEffect, nullptr);
}

TEST_F(MachineryRun, TheEighthBigCashIconOfARowOpensItsPrizeAndEmptiesTheRow) {
    BootStill();
    Data().BigCashNum2 = 7;
    // For a chip the coin type carries the row number: 2 here goes with BigCashNum2, the prize's
    // AmountOf(2, ...) and the scene path Table/BigCash/2.
    TableItem* icon = Place(TableItemType::Chip, CoinType(2), OverCollector());
    ASSERT_NE(icon, nullptr);
    // Waits for any change from 7 rather than for 0, so a row left standing at 8 fails on the next
    // check instead of running into the timeout.
    ASSERT_GE(RunUntil([&] { return Data().BigCashNum2 != 7; }, 8.0), 0.0) << "the icon never reached its row";
    EXPECT_EQ(Data().BigCashNum2, 0);
    // The major jackpot's popup is up.
    auto* prize = UIManager::Instance().FindView<UI_NewGetCash>();
    ASSERT_NE(prize, nullptr);
    EXPECT_TRUE(prize->gameObject()->activeInHierarchy());
    // The amount depends on the player's group; an unset GroupId counts as any group other than B.
    EXPECT_EQ(prize->Amount(), UI_NewGetCash::AmountOf(2, Data().GroupId && *Data().GroupId == "B"));
    // The row shows no icons again.
    for (int i = 1; i <= 8; ++i) {
        auto* image = engine::Scene::Find("Table/BigCash/2/Bg" + std::to_string(i) + "/Image");
        ASSERT_NE(image, nullptr);
        EXPECT_FALSE(image->activeSelf()) << "icon " << i;
    }
}

// The text and scale functions are static and need just the country table and the language, so
// this fixture boots no table.
class CollectCoinEffectText : public CoreWorld {};

TEST_F(CollectCoinEffectText, AmountsShowWithTheirSignAndScale) {
    TableStore::LoadFromText<Country_Record>(
        R"([{"Code": "US", "CardId": [1], "Symbol": "${0}", "Multiple": 1},
            {"Code": "JP", "CardId": [2], "Symbol": "{0}円", "Multiple": 100}])",
        "test");
    LanguageManager::Instance().SetCountryCode("US");
    struct Case {
        int amount, currency;
        const char* text;
        float scale;
    };
    // Currency 1 is cash in hundredths, so 2550 reads $25.50; currency 7 prints the plain number.
    // The scale depends on the currency as well as the amount: 500 of currency 7 gets 0.7, while
    // 25 of cash already gets 0.8.
    const Case cases[] = {
        // Cash reads as money, with its currency, as the cash counter writes it.
        {500, 7, "+500", 0.7f},     {5, 1, "+$0.05", 0.6f},       {1, 7, "+1", 0.5f},      {6, 7, "+6", 0.6f},
        {5001, 7, "+5001", 0.9f},   {200000, 7, "+200000", 1.1f}, {1, 1, "+$0.01", 0.5f},  {10, 1, "+$0.10", 0.7f},
        {25, 1, "+$0.25", 0.8f},    {1000, 1, "+$10.00", 0.9f},   {2550, 1, "+$25.50", 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CollectCoinEffect::AmountText(c.amount, c.currency), c.text) << c.amount;
        EXPECT_FLOAT_EQ(CollectCoinEffect::TextScale(c.amount, c.currency), c.scale) << c.amount;
    }
    // The currency is the player's country's, as on the counter.
    LanguageManager::Instance().SetCountryCode("JP");
    // The country's Multiple applies before the symbol: 5 hundredths are 0.05, times 100 gives 5,
    // written without decimals.
    EXPECT_EQ(CollectCoinEffect::AmountText(5, CollectCoinEffect::kCashCurrency), "+5円");
}

namespace {

// The panel was asked for: made (shown or waiting its turn), or asked for while this build has no such panel.
bool PanelAsked(const std::string& name) {
    auto& ui = UIManager::Instance();
    auto& missing = ui.MissingPanelRequests();
    return ui.FindView(name) != nullptr || std::count(missing.begin(), missing.end(), name) > 0;
}

}  // namespace

// Flights and scratch cards share one queue and run one at a time. An open card holds that queue
// and the three-box panel until it is closed.
TEST_F(MachineryRun, AScratchCardWaitsItsTurnAndAThreeBoxWaitsForTheCardToClose) {
    BootStill();
    auto* flights = CollectOtherEffectMgr::Instance();
    const int gems = Data().Gem;

    Place(TableItemType::CollectCoin, CoinType::None, OverCollector(-1.0f));
    ASSERT_GE(RunUntil([&] { return flights->mCurEffect != nullptr; }, 3.0), 0.0);
    Place(TableItemType::ScratchCard, CoinType::None, OverCollector(1.0f));
    ASSERT_GE(RunUntil([&] { return !flights->mWait.empty(); }, 3.0), 0.0);
    EXPECT_EQ(ScratchCardView::Current(), nullptr) << "the card waits for the VIP card's flight";
    ASSERT_GE(RunUntil([&] { return ScratchCardView::Current() != nullptr; }, 6.0), 0.0);
    EXPECT_TRUE(UIManager::ScratchCardShowing);
    // The gem is already paid when the card opens, which shows that the flight had ended first and
    // not merely begun.
    EXPECT_EQ(Data().Gem, gems + 1);

    // While the card is open a three-box waits, and so do the next flight and the next card.
    Place(TableItemType::ThreeBox, CoinType::None, OverCollector(0.0f));
    Place(TableItemType::CollectCoin, CoinType::None, OverCollector(-1.5f));
    Place(TableItemType::ScratchCard, CoinType::None, OverCollector(1.5f));
    // Time enough for all three items to fall in. The counts below prove that the VIP card and the
    // scratch card did: both sit in mWait, and the three-box is not held there.
    game->Advance(3.0);
    EXPECT_FALSE(PanelAsked("UI_ThreeBox"));
    EXPECT_EQ(flights->mCurEffect, nullptr);
    EXPECT_EQ(flights->GetVipCardNum(), 1);
    EXPECT_EQ(flights->mWait.size(), 2u);

    ASSERT_TRUE(game->Press("MainController/PopupLayerParent/UI_Scratch/Background/LockMask/Close")) << game->Error();
    game->Advance(0.3);
    EXPECT_EQ(ScratchCardView::Current(), nullptr);
    EXPECT_TRUE(PanelAsked("UI_ThreeBox"));
    EXPECT_NE(flights->mCurEffect, nullptr) << "the VIP card flies once the card has closed";
    ASSERT_GE(RunUntil([&] { return ScratchCardView::Current() != nullptr; }, 6.0), 0.0)
        << "the second card opens after the flight";
    EXPECT_TRUE(flights->mWait.empty());
}

// Coins falling in side by side, and one after another at one place, rest their numbers apart.
TEST_F(MachineryRun, CollectedCoinsNumbersNeverRestOnOneAnother) {
    BootStill();
    const int collected = Data().TotalDroyCount;
    int placed = 0;
    for (int burst = 0; burst < 2; ++burst) {
        // Five coins lie 0.3 apart and three share x = 0.3, so one burst tests both neighbours and
        // a pile at one spot. The second burst, 0.25 s later, drops at the same places while the
        // first numbers still show.
        for (float x : {-1.2f, -0.9f, -0.6f, -0.3f, 0.0f, 0.3f, 0.3f, 0.3f}) {
            ASSERT_NE(PlaceCoin(burst == 0 ? CoinType::Green1 : CoinType::Green25, OverCollector(x)), nullptr);
            ++placed;
        }
        game->Advance(0.25);
    }
    ASSERT_GE(RunUntil([&] { return Data().TotalDroyCount >= collected + placed; }, 3.0), 0.0);
    game->Advance(0.6);  // the last numbers have risen to their rest, the first still show

    const std::vector<engine::Rect> shown = support::ShownCollectedNumbers();
    // Without this minimum the checks below would pass on an empty or nearly empty list. Sixteen
    // coins were placed, but not all of their numbers need to be showing at this moment.
    ASSERT_GE(shown.size(), 8u) << "the numbers of both bursts show together";
    const float width = EffectSpace::ScreenSize().x;
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_GE(shown[i].x, -1.0f) << "number " << i << " leaves the screen";
        EXPECT_LE(shown[i].x + shown[i].width, width + 1.0f) << "number " << i << " leaves the screen";
    }
    for (const std::string& pair : support::OverlappingNumbers(shown)) ADD_FAILURE() << "numbers " << pair << " rest on one another";
}
