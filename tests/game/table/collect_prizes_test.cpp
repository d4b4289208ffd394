// What each prize item does in the collector and on the floor: tokens, more-coins progress,
// Virur Oruz progress, panels and payments, per kind.
#include "machinery_world.h"

#include "game/core/EventCenterManager.h"
#include "game/core/events/GetCashCardEvent.h"
#include "game/core/events/UpdateTaskEvent.h"
#include "game/table/CollectOtherEffectMgr.h"
#include "game/ui/UIManager.h"

#include <algorithm>

namespace {

// A panel counts as asked for either when a view by that name is found or when the name stands in
// the list of missing requests, so the check does not depend on the view having been built.
bool PanelAsked(const std::string& name) {
    auto& ui = UIManager::Instance();
    auto& missing = ui.MissingPanelRequests();
    return ui.FindView(name) != nullptr || std::count(missing.begin(), missing.end(), name) > 0;
}

}  // namespace

TEST_F(MachineryRun, EachPrizeKindPaysItsOwnWayInTheCollector) {
    struct Case {
        TableItemType kind;
        int tokens, moreCoins, crazy;
        const char* panel;  // asked for, or null
    };
    // The numbers are what one item adds to each counter. StackMoney gives no token and AmazeCard
    // neither token nor more-coins progress, because their own payments are checked apart in the
    // loop. LuckCash adds nothing to the three.
    const Case cases[] = {
        {TableItemType::CircleMoney, 1, 1, 1, "UI_CashBubble"},
        {TableItemType::Chip, 1, 1, 1, nullptr},
        {TableItemType::CollectCoin, 1, 1, 1, nullptr},
        {TableItemType::ThreeBox, 1, 1, 1, "UI_ThreeBox"},
        {TableItemType::ScratchCard, 1, 1, 1, nullptr},
        {TableItemType::StackMoney, 0, 1, 1, nullptr},
        {TableItemType::AmazeCard, 0, 0, 1, nullptr},
        {TableItemType::LuckCash, 0, 0, 0, nullptr},
    };
    BootStill();
    Data().isDropLuckyCash = true;  // its one landing reward is tested below
    // With this task index the loop's last check expects TaskPro to rise by 1 for LuckCash and to
    // stay put for the other kinds.
    Data().TaskIndex = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(TableItemTypeName(c.kind));
        Settle();
        // The counters run on from case to case, so each round takes fresh starting values and
        // compares differences only.
        const int tokens = Data().CardNum, more = Data().MoreCoinsCount, crazy = Data().CrazyTimeToken;
        const int amazon = GameDataManager::Instance().Amazon(), cash = GameDataManager::Instance().Cash();
        const int task = Data().TaskPro;
        TableItem* item = Place(c.kind, CoinType(1), OverCollector(0.5f));
        ASSERT_NE(item, nullptr);
        // The item may be destroyed on its way, so its object is watched through a reference that
        // turns false then; the raw item pointer is not used after this.
        engine::ObjectRef object = item->gameObject();
        ASSERT_GE(RunUntil([&] { return !object || !object->activeSelf(); }, 3.0), 0.0) << "never reached the collector";
        game->Advance(0.7);
        EXPECT_EQ(Data().CardNum - tokens, c.tokens);
        EXPECT_EQ(Data().MoreCoinsCount - more, c.moreCoins);
        EXPECT_EQ(Data().CrazyTimeToken - crazy, c.crazy);
        EXPECT_EQ(Items()->ItemCount(), 0u) << "it left the table";
        if (c.panel) {
            EXPECT_TRUE(PanelAsked(c.panel));
        }
        if (c.kind == TableItemType::AmazeCard) {
            EXPECT_GE(GameDataManager::Instance().Amazon() - amazon, 500);
            EXPECT_LE(GameDataManager::Instance().Amazon() - amazon, 1000);
        }
        if (c.kind == TableItemType::StackMoney) {
            // Together with the 0.7 s above this looks 4.7 s after the item went, just past the
            // delay of the payment.
            game->Advance(4.0);
            EXPECT_EQ(GameDataManager::Instance().Cash() - cash, 1000) << "its money value, 4.4 s later";
        }
        EXPECT_EQ(Data().TaskPro - task, c.kind == TableItemType::LuckCash ? 1 : 0);
        game->Advance(6.0);  // flights land
    }
}

TEST_F(MachineryRun, LuckyCashPaysItsCashCardOnItsFirstLandingOnlyOncePerPlayer) {
    BootStill();
    std::vector<int> cards;
    EventCenterManager::Register<GetCashCardEvent>(this, [&](const GetCashCardEvent& e) { cards.push_back(e.Num); });
    // Round 0 needs isDropLuckyCash still unset, unlike the test above; its landing sets the flag,
    // and round 1 then shows the item staying where it fell.
    for (int round = 0; round < 2; ++round) {
        TableItem* luck = Place(TableItemType::LuckCash, CoinType::None, {0.0f, 0.4f, -1.0f});
        ASSERT_NE(luck, nullptr);
        engine::ObjectRef object = luck->gameObject();
        game->Advance(0.6);
        if (round == 0) {
            EXPECT_FALSE(luck->IsRegistered()) << "off the table's count when it lands";
            EXPECT_TRUE(cards.empty()) << "the card comes a second after the landing";
            game->Advance(1.0);
            EXPECT_FALSE(object) << "gone a second later";
        } else {
            game->Advance(1.0);
            // The object is tested first, so the item pointer is followed only while the item
            // still exists.
            EXPECT_TRUE(object && luck->IsRegistered()) << "a second lucky cash just lies there";
        }
    }
    // The handler writes into the local vector, so it has to go before the test returns.
    EventCenterManager::UnRegister<GetCashCardEvent>(this);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0], -30000);
    EXPECT_TRUE(Data().isDropLuckyCash);
}
