// The real game's steady frame allocates nothing: the main screen over a table in play, coins on
// it and the pusher sweeping, drawn offscreen, frame after frame. Counted by replacing the global
// allocation functions of this test program (tests/support/AllocationCounter.h).
#include "app/Harness.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/menu/UI_Menu.h"
#include "game/table/GameManager.h"
#include "game/table/TableItem.h"
#include "game/table/TableItemManager.h"
#include "support/AllocationCounter.h"
#include "support/OffscreenTable.h"
#include "support/RunOptions.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <vector>

TEST(SteadyFrame, TheMainScreenOverATableInPlayAllocatesNothingFrameAfterFrame) {
    TempDir dir;
    HarnessOptions o = support::RunOptions(dir / "data", 5);
    o.configUrl = "http://127.0.0.1:9/config";  // nothing listens: the check fails fast
    o.mode = engine::RunMode::Offscreen;
    Harness game(o);
    if (!game.Boot()) GTEST_SKIP() << "no offscreen drawing here: " << game.Error();
    support::StartTable(game);
    ASSERT_NE(UI_Menu::Current(), nullptr);
    // A table in play that pays nothing while it is counted: the first pile goes (and what was
    // already on its way to the counters pays), then coins of three kinds in columns of five over
    // the back half, which the pusher sweeps and topples without pushing any over the edge yet.
    std::vector<TableItem*> pile;
    for (auto& [id, item] : TableItemManager::Existing()->dataItems()) pile.push_back(item);
    for (TableItem* item : pile) item->LeaveAndDestroy();
    game.Advance(4.6);
    for (int i = 0; i < 150; ++i) {
        const int column = i / 5, level = i % 5;
        TableItem* coin = TableItemManager::Existing()->GetItem(TableItemType::Coin, static_cast<CoinType>(1 + i % 3));
        ASSERT_NE(coin, nullptr);
        GameManager::Existing()->Release(
            coin, {-1.375f + 0.55f * (column % 6), 0.04f + 0.08f * level, 0.55f - 0.55f * (column / 6)}, 0.0f);
    }
    game.Advance(2.0);
    const GameData before = *GameDataManager::Instance().UserData();
    const size_t onTable = TableItemManager::Existing()->dataItems().size();

    AllocationScope counting;
    game.Frames(90);
    const long allocations = counting.Count();
    EXPECT_EQ(allocations, 0);
    ASSERT_EQ(TableItemManager::Existing()->dataItems().size(), onTable) << "a coin left the table while counted";
    EXPECT_EQ(GameDataManager::Instance().UserData()->Gold, before.Gold);
    EXPECT_EQ(GameDataManager::Instance().UserData()->CommonCash, before.CommonCash);
}
