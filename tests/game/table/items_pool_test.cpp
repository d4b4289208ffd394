// Table items and their pools: cash on the table, the coin pool's queues, registration a frame late.
#include "gamerun_fixture.h"

#include "engine/physics/Rigidbody.h"
#include "game/table/CoinPool.h"
#include "engine/platform/PrefsStore.h"
#include "game/core/ConstDefine.h"
#include "game/core/GameDataManager.h"
#include "game/core/StorageKeys.h"
#include "game/rewards/UIUtil.h"

namespace {

class Items_ : public TableRun {
protected:
    void SetUp() override {
        Boot();
        // A later run on an empty saved table: nothing lies on it.
        game->Quit();
        auto& prefs = engine::PrefsStore::Instance();
        ASSERT_TRUE(prefs.Open(dir / "data"));
        prefs.SetString(StorageKeys::tabledata, R"({"datas":[]})");
        prefs.Save();
        prefs.Close();
        ASSERT_TRUE(game->Boot()) << game->Error();
        RunUntilPlayable();
        game->Frames(2);
        ASSERT_EQ(Items()->ItemCount(), 0u);
    }
};

TEST_F(Items_, CashOnTheTableCountsCoinsBubblesAndStacks) {
    for (float x : {0.2f, 0.4f, 0.6f}) ASSERT_TRUE(game->Spawn("Coin", static_cast<int>(CoinType::Green5), x, 0.5f));
    ASSERT_TRUE(game->Spawn("CircleMoney", 0, 0.3f, 0.3f));
    ASSERT_TRUE(game->Spawn("StackMoney", 0, 0.7f, 0.3f));
    ASSERT_TRUE(game->Spawn("Coin", static_cast<int>(CoinType::Coin500), 0.8f, 0.5f));  // gold adds nothing
    ASSERT_TRUE(game->Spawn("CollectCoin", 0, 0.5f, 0.7f));
    EXPECT_EQ(Items()->tableMoney(), 0) << "nothing counts before it registers, a frame later";
    game->Frames(1);
    EXPECT_EQ(Items()->ItemCount(), 7u);
    EXPECT_EQ(Items()->tableMoney(), 15 + 900 + 1000);

    // The reward rules' cash cap counts what lies on the table: player cash + table + prize < cap.
    GameDataManager::Instance().SetCash(ConstDefine::SCRATCH_MAX_MONEY - 1915 - 100);
    EXPECT_TRUE(UIUtil::IsScratchCanGetCash(99));
    EXPECT_FALSE(UIUtil::IsScratchCanGetCash(100));
}

TEST_F(Items_, TakingTheLastIdleCoinOfAKindLeavesACopyAndReturningParksItAtTheHead) {
    auto* pool = CoinPool::Instance();
    const CoinType kind = CoinType::Coin200;
    std::vector<Coin*> taken;
    while (pool->IdleCount(kind) > 1) taken.push_back(pool->GetPoolItem(kind));
    Coin* last = pool->GetPoolItem(kind);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(pool->IdleCount(kind), 1) << "taking never empties a queue";
    EXPECT_NE(pool->coinPool[kind].front(), last);
    EXPECT_EQ(last->gameObject()->parent(), nullptr);

    last->gameObject()->transform().SetPosition({1.0f, 2.0f, 3.0f});
    last->Rb()->SetVelocity({0.0f, -8.0f, 0.0f});
    pool->BackToPool(last);
    EXPECT_FALSE(last->gameObject()->activeSelf());
    EXPECT_EQ(last->gameObject()->parent(), pool->gameObject());
    EXPECT_EQ(last->Rb()->velocity(), engine::Vec3(0.0f));
    const engine::Vec3 head = pool->coinPool[kind].front()->transform().position();
    EXPECT_NEAR(glm::length(last->transform().position() - head), 0.0f, 1e-4f);
    EXPECT_EQ(pool->coinPool[kind].back(), last);
    for (Coin* c : taken) pool->BackToPool(c);
}

TEST_F(Items_, ACoinOnTheFloorPaysNothingAndGoesBackToItsPool) {
    const int gold = Data().Gold;
    ASSERT_TRUE(game->Spawn("Coin", static_cast<int>(CoinType::Coin500), 0.5f, 0.5f));
    game->Frames(2);
    ASSERT_EQ(Items()->ItemCount(), 1u);
    Coin* coin = dynamic_cast<Coin*>(Items()->dataItems().begin()->second);
    ASSERT_NE(coin, nullptr);
    // Off the side of the table, past the walls, down to the floor volume.
    coin->transform().SetPosition({6.0f, 1.0f, 0.0f});
    game->Advance(2.0);
    EXPECT_EQ(Items()->ItemCount(), 0u);
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_EQ(coin->gameObject()->parent(), CoinPool::Instance()->gameObject());
    game->Advance(5.0);
    EXPECT_EQ(Data().Gold, gold);
}

// The damping fades frame by frame from the drop; once it is gone the item has nothing to do
// each frame and leaves the update pass, until it is released again.
TEST_F(Items_, ADroppedItemsDampingFadesFromItsDropThenItsFrameCallsStop) {
    ASSERT_TRUE(game->Spawn("CollectCoin", 0, 0.5f, 0.5f));
    game->Advance(1.0);  // released after 0.8 s: damping 0.8 then
    ASSERT_EQ(Items()->ItemCount(), 1u);
    TableItem* card = Items()->dataItems().begin()->second;
    const float early = card->Rb()->linearDamping();
    EXPECT_GT(early, 0.7f);
    EXPECT_LE(early, 0.8f);
    EXPECT_TRUE(card->updating());
    game->Advance(10.0);
    EXPECT_NEAR(card->Rb()->linearDamping(), early - 0.3f, 0.02f);
    game->Advance(20.0);
    EXPECT_EQ(card->Rb()->linearDamping(), 0.0f);
    EXPECT_FALSE(card->updating());

    card->BeginDrop();
    game->Advance(1.0);
    EXPECT_NEAR(card->Rb()->linearDamping(), TableItem::kDropLinearDamping - TableItem::kDampingFadePerSecond, 0.002f);
    EXPECT_TRUE(card->updating());
}

}  // namespace
