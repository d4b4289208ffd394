// Dealing scratch cards: the cell symbols, the row by play number or weight, the cash cap, the
// counters a deal moves, and how a prize is split over the winning cells.
#include "game/core/CoreWorld.h"

#include "game/config/Scratch_Record.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/rewards/UIUtil.h"
#include "game/scratch/ScratchCardView.h"
#include "game/scratch/ScratchConfigManager.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// Feeds small JSON tables to the scratch dealer and checks which row comes out, what its nine
// cells show and which player counters move. Each fixture test starts from freshly loaded player
// data, replaces the table through Rows, then deals through DealOne, which advances the play
// number that forced rows depend on, so the order of deals matters. Player exposes the same record
// the dealer updates, letting a case set cash or task state first. The prize split is tested apart
// from this fixture, since it is a pure calculation on an amount and a list of winners.
class ScratchDealTest : public CoreWorld {
protected:
    void SetUp() override {
        CoreWorld::SetUp();
        GameDataManager::Instance().LoadData();
        // Pins the table's money to zero, so the cap cases depend on CommonCash alone.
        UIUtil::TableMoneySource = [] { return int64_t{0}; };
    }
    void TearDown() override {
        // The hook is static and would otherwise outlive the test, leaving its lambda in place for
        // the next one.
        UIUtil::TableMoneySource = nullptr;
        CoreWorld::TearDown();
    }
    static GameData& Player() { return *GameDataManager::Instance().UserData(); }
    static void Rows(const char* json) { TableStore::LoadFromText<Scratch_Record>(json, "test"); }
    static ScratchResult DealOne() { return ScratchConfigManager::Instance().GetScratchResult(0, false); }
};

TEST_F(ScratchDealTest, ThePrizeShowsExactlyCountTimesAndNoDecoyThreeTimes) {
    const RewardType kinds[] = {RewardType::COIN, RewardType::GREEN_COIN, RewardType::BIG_CASH};
    for (int count = 0; count <= 9; ++count)
        for (RewardType kind : kinds) {
            SCOPED_TRACE(::testing::Message() << count << " prize cells of kind " << static_cast<int>(kind));
            for (int draw = 0; draw < 20; ++draw) {
                const std::vector<int> cells = ScratchConfigManager::getImage(kind, count);
                ASSERT_EQ(cells.size(), 9u);
                std::map<int, int> seen;
                for (int c : cells) ++seen[c];
                // Indexing the map inserts the prize symbol even at count 0, which is why the loop
                // below skips that key instead of assuming it was drawn.
                EXPECT_EQ(seen[15000 + static_cast<int>(kind)], count);
                for (auto [symbol, times] : seen) {
                    if (symbol == 15000 + static_cast<int>(kind)) continue;
                    EXPECT_GE(symbol, 15100);
                    EXPECT_LE(symbol, 15105);
                    // Six decoy symbols at two showings each give 12 places, enough to fill all
                    // nine cells when there is no prize.
                    EXPECT_LE(times, 2) << "decoy " << symbol << " shows " << times << " times";
                }
            }
        }
    // The prize cells move from card to card: all 84 places of three cells come up.
    std::set<std::vector<int>> places;
    // Choosing 3 of 9 cells gives 84 layouts. With uniform placement, 2000 draws miss one with a
    // chance of only a few in a billion.
    for (int draw = 0; draw < 2000; ++draw) {
        const std::vector<int> cells = ScratchConfigManager::getImage(RewardType::COIN, 3);
        std::vector<int> at;
        for (int i = 0; i < 9; ++i)
            if (cells[i] == 15001) at.push_back(i);
        places.insert(at);
    }
    EXPECT_EQ(places.size(), 84u);
}

TEST_F(ScratchDealTest, PlayNumbersForceTheirRowsAndEverythingElseGoesByWeight) {
    // Play 1 and play 3 are forced; GAME_CARD rows never come up however heavy.
    Rows(R"([{"Id": 0, "RewardType": "COIN", "Weight": 0, "Num": 0, "Count": 0, "BlackBox": [3]},
             {"Id": 1, "RewardType": "COIN", "Weight": 1, "Num": 300, "Count": 3, "BlackBox": []},
             {"Id": 2, "RewardType": "GREEN_COIN", "Weight": 3, "Num": 4, "Count": 4, "BlackBox": [1]},
             {"Id": 3, "RewardType": "GAME_CARD", "Weight": 1000, "Num": 10, "Count": 3, "BlackBox": [2]}])");
    std::vector<int> ids;
    for (int play = 1; play <= 400; ++play) {
        const ScratchResult r = DealOne();
        ids.push_back(r.id);
        EXPECT_EQ(Player().ScratchTotalPlayTimes, play);
        EXPECT_EQ(Player().ScratchCount, play);
        // The picture must agree with the result: the prize symbol appears matchCount times,
        // including zero times for the row whose Count is 0.
        EXPECT_EQ(static_cast<int>(std::count(r.scratchImages.begin(), r.scratchImages.end(),
                                              15000 + static_cast<int>(r.rewardType))),
                  r.matchCount);
    }
    EXPECT_EQ(ids[0], 2) << "the first card is play 1";
    EXPECT_EQ(ids[2], 0) << "play 3";
    // Skips plays 1 to 3, where forced rows apply, so only weighted deals are counted.
    const auto dealt = [&](int id) { return std::count(ids.begin() + 3, ids.end(), id); };
    EXPECT_EQ(dealt(3), 0) << "GAME_CARD rows are never dealt";
    EXPECT_EQ(dealt(0), 0) << "a zero weight outside its play number";
    // Weights 3 and 1 give row 2 a share of 3/4. Over 397 deals the standard deviation is about
    // 0.022, so the tolerance is roughly three of them.
    EXPECT_NEAR(static_cast<double>(dealt(2)) / static_cast<double>(ids.size() - 3), 0.75, 0.07);
}

TEST_F(ScratchDealTest, AtTheCashCapACashPrizeIsDrawnAgainAndTheTaskCountsTheCardOnce) {
    Rows(R"([{"Id": 1, "RewardType": "BIG_CASH", "Weight": 5, "Num": 100, "Count": 6, "BlackBox": []},
             {"Id": 2, "RewardType": "GREEN_COIN", "Weight": 5, "Num": 4, "Count": 3, "BlackBox": []},
             {"Id": 3, "RewardType": "COIN", "Weight": 1, "Num": 300, "Count": 3, "BlackBox": []}])");
    // TaskPro is expected to move below, so the scratch task has to be the current one.
    Player().TaskIndex = ScratchConfigManager::kScratchTaskIndex;
    struct Case {
        const char* what;
        int cash;                // the player's cash; the cap is 900000000
        std::set<int> possible;  // rows the deal may give
    };
    // The second case lands exactly on the cap, since 899997500 + 2500 = 900000000, which shows
    // that reaching it already counts as too much. One below the cap, even the smallest cash prize
    // reaches it.
    const Case cases[] = {
        {"far below the cap", 0, {1, 2, 3}},
        {"2500 (BIG_CASH x 100 x 25) would reach the cap, 4 would not", 900000000 - 2500, {2, 3}},
        {"at the cap only gold is dealt", 900000000 - 1, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player().CommonCash = c.cash;
        std::set<int> seen;
        // Row 3 has weight 1 of 11 in the first case, so about five of the 60 deals should give
        // it.
        for (int i = 0; i < 60; ++i) {
            // Read before each deal, so a redraw that counted as another card would show as a step
            // larger than one.
            const int task = Player().TaskPro;
            seen.insert(DealOne().id);
            EXPECT_EQ(Player().TaskPro, task + 1) << "a card counts once for the scratch task";
        }
        EXPECT_EQ(seen, c.possible);
    }
    // With nothing but cash prizes at the cap, the redraws end with a card that pays no cash.
    Rows(R"([{"Id": 1, "RewardType": "BIG_CASH", "Weight": 5, "Num": 100, "Count": 6, "BlackBox": [0, 1, 2, 3, 4]}])");
    const ScratchResult r = DealOne();
    EXPECT_FALSE(UIUtil::IsCashType(r.rewardType));
    EXPECT_EQ(r.matchCount, 0);
    EXPECT_EQ(r.scratchImages.size(), 9u);
}

TEST(ScratchPrizeSplit, EachWinningCellPaysItsShareAndTheLastTheRest) {
    struct Case {
        int amount;
        std::vector<bool> winners;
        std::vector<int> shares;
    };
    const bool T = true, F = false;
    // The share is the whole-number quotient and the last winner takes the remainder: 5000 over
    // seven cells is 714 each, six of them make 4284, and the seventh gets 716. With no winners
    // there is nothing to divide by, and all shares stay zero.
    const Case cases[] = {
        {100, {T, F, T, F, F, T, F, F, F}, {33, 0, 33, 0, 0, 34, 0, 0, 0}},
        {150, {F, T, F, F, T, F, F, F, T}, {0, 50, 0, 0, 50, 0, 0, 0, 50}},
        {5000, {T, T, T, T, T, T, T, F, F}, {714, 714, 714, 714, 714, 714, 716, 0, 0}},
        {7, {F, F, F, F, F, F, F, F, T}, {0, 0, 0, 0, 0, 0, 0, 0, 7}},
        {300, {F, F, F, F, F, F, F, F, F}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.amount);
        EXPECT_EQ(ScratchCardView::SplitPrize(c.amount, c.winners), c.shares);
    }
}

}  // namespace
