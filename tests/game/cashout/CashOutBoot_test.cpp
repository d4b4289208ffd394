// The cash-out tasks in the booted game: the balance rules reached through rewards, the
// one-second tick of the start-up object, and a request stored by the save step that goes on
// after the game is started again.
#include "app/Harness.h"
#include "game/cashout/CashOutTaskManager.h"
#include "game/core/GameDataManager.h"
#include "support/RunOptions.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using S = TCashOutState;

class CashOutBootTest : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<Harness> game;

    void SetUp() override {
        HarnessOptions o = support::RunOptions(dir / "data", 1);
        o.clockStart = engine::DateTime::FromParts(2026, 2, 10, 21, 30, 0);
        game = std::make_unique<Harness>(o);
        ASSERT_TRUE(game->Boot()) << game->Error();
        game->Frames(2);
    }
    void TearDown() override { game.reset(); }

    static CashOutTaskManager& CashOut() { return CashOutTaskManager::Instance(); }
    static const CashOutTaskData& FirstCard() { return CashOut().Data.CashTasks.at(0); }
    nlohmann::json StoredRecord() const {
        const nlohmann::json prefs = game->Dump()["prefs"];
        if (!prefs.contains("CashOutTask")) return nullptr;
        return nlohmann::json::parse(prefs["CashOutTask"].get<std::string>());
    }
};

}  // namespace

TEST_F(CashOutBootTest, RewardsMakeCardsAvailableAndARequestGoesOnAfterARestart) {
    ASSERT_TRUE(CashOut().IsInited());
    const int card = CashOutTaskManager::CardValue(0);
    ASSERT_GT(card, 0) << "the shipped CashCashOut table has cards";
    ASSERT_EQ(CashOut().Data.CashTasks.size(), 6u);

    ASSERT_TRUE(game->Reward("Cash", card - 1));
    EXPECT_EQ(FirstCard().State, S::None);
    ASSERT_TRUE(game->Reward("Cash", 1));
    EXPECT_EQ(FirstCard().State, S::CanCashOut);
    ASSERT_TRUE(game->Reward("Gold", 5000000));
    EXPECT_EQ(CashOut().Data.GoldTasks.at(0).State, S::CanCashOut);

    CashOut().SaveCashOutInfo(CashOutEnum::Paypal, "player@example.com");
    ASSERT_NE(CashOut().NextState(TCashOutTaskType::Cash, 0, true), nullptr);
    EXPECT_EQ(GameDataManager::Instance().UserData()->CommonCash, 0);

    game->FocusLost();  // the start-up object's save step
    const nlohmann::json stored = StoredRecord();
    ASSERT_TRUE(stored.is_object());
    EXPECT_EQ(stored["CashTasks"][0]["State"], 2);
    EXPECT_EQ(stored["CashTasks"][0]["EndTime"], "02/11/2026 21:30:01");  // a day on, to the whole second
    EXPECT_EQ(stored["CurCashCashOutType"], 0);

    ASSERT_TRUE(game->Restart());
    game->Frames(1);
    EXPECT_EQ(FirstCard().State, S::Task);
    EXPECT_EQ(FirstCard().TaskIndex, 1);
    EXPECT_EQ(GameDataManager::Instance().UserData()->CommonCash, 0);

    // The tick of the start-up object ends the day within a second of its end.
    game->ClockSet(FirstCard().EndTime.AddSeconds(-2));
    game->Advance(1.5);
    EXPECT_EQ(FirstCard().TaskIndex, 1);
    game->Advance(1.5);
    EXPECT_EQ(FirstCard().TaskIndex, 2);
}
