// The table rewards drop what they should: coin rains, the push-all coin stacks, the box of coins
// and big-cash icons, the VIP card, and the shake prize that throws the table up when it lands.
#include "machinery_world.h"

#include "engine/render/MeshRenderer.h"
#include "game/table/ShakeController.h"
#include "game/table/StackCoinManager.h"
#include "support/BodyOverlap.h"

namespace {

float MarkerX(const engine::ObjectRef& marker) { return marker->transform().position().x; }

}  // namespace

TEST_F(MachineryRun, ACoinRainDropsItsCoinsBetweenTheMarkersOneEveryTenthOfASecond) {
    BootStill();
    Game()->randomNumberCoin(20, CoinType::Coin5, false);
    game->Advance(1.0);
    const int early = CountOnTable(TableItemType::Coin, CoinType::Coin5);
    EXPECT_GE(early, 8);
    EXPECT_LE(early, 11);
    game->Advance(1.5);
    EXPECT_EQ(CountOnTable(TableItemType::Coin, CoinType::Coin5), 20);
    EXPECT_EQ(Game()->currentCoinDropNumber, 0);
    const float left = MarkerX(Game()->coinLeft), right = MarkerX(Game()->coinRight);
    game->Advance(1.0);
    for (auto& [id, item] : Items()->dataItems()) {
        const engine::Vec3 p = item->transform().position();
        EXPECT_GE(p.x, left - 0.3f);
        EXPECT_LE(p.x, right + 0.3f);
        EXPECT_GT(p.y, -0.05f) << "a rain coin sank into the table";
    }
}

TEST_F(MachineryRun, PushAllRaisesTheStackOfItsTypeWhileThePusherStands) {
    struct Case {
        int type;
        CoinType coin;  // what the stacks are made of
        int count;
    };
    BootStill();
    // Each stack once; a second raise of a stack already emptied releases nothing.
    for (const Case& c : {Case{0, CoinType::Green5, 160}, Case{1, CoinType::Green5, 60}, Case{2, CoinType::Coin10, 160},
                          Case{3, CoinType::Coin10, 60}, Case{1, CoinType::Green5, 0}}) {
        ClearTable();
        PusherController::Instance()->startPush();
        game->Frames(2);
        Game()->isplay777 = true;
        Game()->skillPushAll(c.type);
        game->Frames(2);
        EXPECT_EQ(PusherController::Instance()->animator->CurrentStateName(), "stop") << "type " << c.type;
        game->Advance(2.5);
        EXPECT_EQ(CountOnTable(TableItemType::Coin, c.coin), c.count) << "type " << c.type;
        EXPECT_TRUE(Game()->isplay777) << "still running";
        game->Advance(1.0);
        EXPECT_FALSE(Game()->isplay777);
        EXPECT_TRUE(Game()->canClick);
        EXPECT_EQ(PusherController::Instance()->animator->CurrentStateName(), "normal");
        PusherController::Instance()->stopPush();
    }
}

// The big stack's 160 coins, released together over the table (bare, and over a carpet of coins a
// played table has, which the rising columns throw about), land and come to rest: no two coins sink
// into each other by more than a millimetre, none sinks into the table, none bursts off it.
TEST_F(MachineryRun, ThePushAllStackLandsWithoutOverlap) {
    constexpr float kPlateTop = 0.6f;  // thrown coins may come to rest on the standing plate
    BootStill();
    // Each stack releases its coins once per run: the gold one over the bare table, the cash one over coins.
    for (auto [cash, carpet] : {std::pair{false, 0}, std::pair{true, 48}}) {
        SCOPED_TRACE(testing::Message() << carpet << " coins on the table before");
        PusherController::Instance()->stopPush();
        ClearTable();
        for (int i = 0; i < carpet; ++i)
            Place(TableItemType::Coin, CoinType::Coin1, {-2.0f + 0.53f * (i % 8), 0.1f, -2.6f + 0.55f * (i / 8)});
        game->Advance(2.0);
        Game()->isplay777 = true;
        Items()->GenGreenStackCoin(cash, 160);
        game->Advance(5.0);
        std::vector<TableItem*> coins;
        for (auto& [id, item] : Items()->dataItems()) coins.push_back(item);
        ASSERT_EQ(coins.size(), static_cast<size_t>(160 + carpet)) << "every coin stays on the table";
        float worst = 0.0f;
        for (TableItem* c : coins) {
            const engine::Vec3 p = c->transform().position();
            EXPECT_GT(p.y, 0.0f) << "sank into the table at " << p.x << ", " << p.z;
            EXPECT_LT(p.y, kPlateTop + 0.1f) << "still in the air at " << p.x << ", " << p.z;
            EXPECT_LT(glm::length(c->gameObject()->GetComponent<engine::Rigidbody>()->velocity()), 0.05f)
                << "still moving at " << p.x << ", " << p.z;
            for (TableItem* d : coins)
                if (c < d) worst = std::max(worst, BodyOverlap(*c->gameObject(), *d->gameObject()));
        }
        EXPECT_LT(worst, 0.001f) << "two coins sank into each other";
        Game()->isplay777 = false;
    }
}

// The board hides a rising stack's coins until they come up through it: those still wholly under
// the table's top are not drawn (nor cast shadows); every coin the stack lets go is drawn.
TEST_F(MachineryRun, ARisingStackDrawsOnlyTheCoinsAboveTheTable) {
    BootStill();
    engine::GameObject* stack = Items()->Golds2.Get();
    ASSERT_NE(stack, nullptr);
    Items()->GenGreenStackCoin(false, 160);
    int hiddenSeen = 0, shownSeen = 0;
    for (int frame = 0; frame < 300 && stack->childCount() > 0; ++frame) {
        for (auto& child : stack->children()) {
            const auto* renderer = child->GetComponent<engine::MeshRenderer>();
            ASSERT_NE(renderer, nullptr);
            const float reach = renderer->mesh->boundsRadius() * child->transform().lossyScale().y;
            const bool above = child->transform().position().y + reach > StackCoinManager::kTableTopY;
            EXPECT_EQ(renderer->enabled(), above) << "coin at height " << child->transform().position().y;
            ++(above ? shownSeen : hiddenSeen);
        }
        game->Frames(1);
    }
    ASSERT_EQ(stack->childCount(), 0) << "the stack never let its coins go";
    EXPECT_GT(hiddenSeen, 0);
    EXPECT_GT(shownSeen, 0);
    int drawn = 0;
    for (auto& [id, item] : Items()->dataItems())
        drawn += item->gameObject()->GetComponent<engine::MeshRenderer>()->isActiveAndEnabled() ? 1 : 0;
    EXPECT_EQ(drawn, 160);
    EXPECT_EQ(CountOnTable(TableItemType::Coin, CoinType::Coin10), 160);
}

TEST_F(MachineryRun, TheBoxRewardDropsFifteenCoinsAndFourBigCashIcons) {
    BootStill();
    Data().SlotNumber = 2;
    Game()->randomBoxReward();
    game->Advance(3.0);
    EXPECT_EQ(CountOnTable(TableItemType::Coin, CoinType::Coin1), 15);
    EXPECT_EQ(CountOnTable(TableItemType::Chip), 4);
    EXPECT_EQ(Items()->ItemCount(), 19u);
}

TEST_F(MachineryRun, TheVipRewardDropsOneCardInTheMiddle) {
    BootStill();
    Game()->dropVipCardReward();
    game->Advance(1.5);
    ASSERT_EQ(Items()->VipCardNum(), 1);
    const float middle = (MarkerX(Game()->coinLeft) + MarkerX(Game()->coinRight)) / 2.0f;
    for (auto& [id, item] : Items()->dataItems()) EXPECT_NEAR(item->transform().position().x, middle, 0.3f);
}

TEST_F(MachineryRun, TheShakePrizeThrowsEverythingElseUpWhenItLands) {
    BootStill();
    std::vector<Coin*> coins;
    for (int i = 0; i < 5; ++i) coins.push_back(PlaceCoin(CoinType::Coin1, {-2.0f + i, 0.15f + 0.1f * i, -1.0f}));
    game->Advance(2.0);  // settled
    for (Coin* coin : coins) {
        const auto p = coin->transform().position();
        ASSERT_TRUE(coin->IsRegistered()) << "placed coin left the table at " << p.x << " " << p.y << " " << p.z;
    }
    const int shakes = Data().ShakeTimes;
    ShakeController::Instance()->Shake();
    EXPECT_EQ(Data().ShakeTimes, shakes + 1);
    EXPECT_EQ(Data().ShakeCd, ShakeController::SHAKE_CD);
    game->Frames(2);
    TableItem* prize = nullptr;
    for (auto& [id, item] : Items()->dataItems())
        if (item->itemType == TableItemType::Chip) prize = item;
    ASSERT_NE(prize, nullptr);
    ASSERT_TRUE(prize->IsShakeCoin);
    ASSERT_GE(RunUntil([&] { return !prize->IsShakeCoin; }, 3.0), 0.0) << "the prize never landed";
    game->Frames(1);
    for (Coin* coin : coins) EXPECT_GT(coin->Rb()->velocity().y, 2.0f) << "thrown up";
    EXPECT_LT(prize->Rb()->velocity().y, 2.0f) << "the prize keeps its own velocity";
    // Thrown forwards, they come down on the table or over its front edge, never through it.
    game->Advance(4.0);
    for (Coin* coin : coins) {
        if (coin->IsRegistered()) {
            EXPECT_GT(coin->transform().position().y, -0.05f) << "a coin went through the table";
        }
    }
}
