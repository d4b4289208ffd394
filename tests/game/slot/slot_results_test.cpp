// What a spin pays and where the reels stop: the weighted draw after the script with the VIP card
// held back at the badge maximum, the stop positions of the strip, and a miss that never lines up.
#include "SlotWorld.h"

#include "game/core/LocalDataUtil.h"
#include "game/slot/SlotsConfigManager.h"

#include "engine/core/Random.h"

#include <filesystem>
#include <set>

TEST(SlotDraw, TheWeightsAfterTheScriptAndTheVipCap) {
    struct Case {
        int r;
        SlotResultT below, atCap;
    } cases[] = {
        {0, SlotResultT::VipCard, SlotResultT::Gold20},  {4, SlotResultT::VipCard, SlotResultT::Gold20},
        {5, SlotResultT::Gold20, SlotResultT::Gold20},   {64, SlotResultT::Gold20, SlotResultT::Gold20},
        {65, SlotResultT::Gold50, SlotResultT::Gold50},  {84, SlotResultT::Gold50, SlotResultT::Gold50},
        {85, SlotResultT::Cash10, SlotResultT::Cash10},  {94, SlotResultT::Cash10, SlotResultT::Cash10},
        {95, SlotResultT::Cash20, SlotResultT::Cash20},  {99, SlotResultT::Cash20, SlotResultT::Cash20},
        {100, SlotResultT::Gold10, SlotResultT::Gold10}, {199, SlotResultT::Gold10, SlotResultT::Gold10},
        {200, SlotResultT::Empty, SlotResultT::Empty},   {299, SlotResultT::Empty, SlotResultT::Empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        EXPECT_EQ(SlotsConfigManager::DrawnResult(c.r, false), c.below);
        EXPECT_EQ(SlotsConfigManager::DrawnResult(c.r, true), c.atCap);
    }
    EXPECT_FALSE(SlotsConfigManager::ScriptedResult(9).has_value()) << "the tenth spin is drawn";
}

TEST(SlotDraw, EveryWinStopsTheThreeReelsOnItsPositionAndAMissNeverLinesUp) {
    struct Case {
        SlotResultT result;
        int position;
    } cases[] = {
        {SlotResultT::Gold10, 5},  {SlotResultT::Gold20, 12}, {SlotResultT::Gold50, 13}, {SlotResultT::Gold160, 2},
        {SlotResultT::Cash10, 3},  {SlotResultT::Cash20, 11}, {SlotResultT::Cash160, 0}, {SlotResultT::Box, 1},
        {SlotResultT::VipCard, 9}, {SlotResultT::R7771, 0},   {SlotResultT::R7772, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SlotResultTName(c.result));
        EXPECT_FLOAT_EQ(SlotsMachine::GetOffset(c.result), c.position / 17.0f);
        EXPECT_EQ(SlotsMachine::StopPositions(c.result), (std::array<int, 3>{c.position, c.position, c.position}));
    }
    int firstTwoMatched = 0;
    for (uint64_t seed = 1; seed <= 3000; ++seed) {
        engine::Random::InitState(seed);
        const auto stops = SlotsMachine::StopPositions(SlotResultT::Empty);
        for (int p : stops) ASSERT_TRUE(p >= 0 && p < SlotsItem::kPositions) << "seed " << seed;
        if (stops[0] != stops[1]) continue;
        ++firstTwoMatched;
        EXPECT_NE(stops[2], stops[0]) << "seed " << seed << ": a miss lined up three";
    }
    EXPECT_GT(firstTwoMatched, 100) << "the first two reels match about one miss in seventeen";
}

// The VIP card is drawn only while the cards held, lying on the table and flying to the counter
// stay below the badge maximum of 38.
TEST_F(SlotRun, AtTheBadgeMaximumTheVipDrawPaysGoldInstead) {
    Boot();
    ASSERT_FALSE(HasFatalFailure());
    Data().SlotCount = 20;  // long past the script
    struct Case {
        int held;
        bool cardOnTable;
        SlotResultT result;
    } cases[] = {
        {37, false, SlotResultT::VipCard},
        {37, true, SlotResultT::Gold20},  // 37 held and one lying on the table: 38
        {38, false, SlotResultT::Gold20},
    };
    const uint64_t vipDraw = SeedWhere([] { return engine::Random::Range(0, SlotsConfigManager::kDrawRange) < 5; });
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.held << " held, card on the table: " << c.cardOnTable);
        Data().Gem = c.held;
        if (c.cardOnTable) {
            ASSERT_TRUE(game->Spawn("CollectCoin", 0, 0.5f, 0.4f)) << game->Error();
            game->Frames(2);
        }
        ASSERT_EQ(Items()->VipCardNum(), c.cardOnTable ? 1 : 0);
        Seed(vipDraw);
        EXPECT_EQ(SlotsConfigManager::Instance().GetSlotResult(), c.result);
        std::vector<TableItem*> cards;  // the next case starts with no card lying there
        for (auto& [id, item] : Items()->dataItems())
            if (item->itemType == TableItemType::CollectCoin) cards.push_back(item);
        for (TableItem* card : cards) card->LeaveAndDestroy();
        game->Frames(2);
    }
}

// The reels stand where they last stopped, across a restart too. A table that never spun shows a
// miss drawn from the run's seed (another seed, another picture), and so does one whose stored
// stops do not read.
TEST_F(SlotRun, TheReelsRestWhereTheyLastStoppedAndAFreshTableOnASeededMiss) {
    auto linedUp = [](const std::array<int, 3>& r) { return r[0] == r[1] && r[1] == r[2]; };
    std::set<std::array<int, 3>> freshPictures;
    for (uint64_t seed : {11u, 29u, 3u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        game.reset();
        std::filesystem::remove_all(dir / "data");  // a new install
        BootPlaying(seed);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_FALSE(linedUp(Reels())) << "a fresh table shows no win";
        freshPictures.insert(Reels());
    }
    EXPECT_GT(freshPictures.size(), 1u) << "every fresh table shows the same picture";

    Data().SlotCount = 5;  // the script's Gold10
    GiveSpins(1);
    ASSERT_GE(RunUntil([] { return Data().SlotCount == 6; }, 4.0), 0.0);
    EXPECT_EQ(Reels(), (std::array<int, 3>{5, 5, 5}));
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Reels(), (std::array<int, 3>{5, 5, 5})) << "where they stopped before the quit";

    LocalDataUtil::SetString(StorageKeys::SlotReels, "5,x,99");
    ASSERT_TRUE(Restart());
    for (int p : Reels()) EXPECT_TRUE(p >= 0 && p < SlotsItem::kPositions);
    EXPECT_FALSE(linedUp(Reels()));
}

// A turning reel shows its blurred strip while it runs fast and its sharp one as it comes to rest.
TEST_F(SlotRun, AReelBlursWhileItTurnsFastAndStopsSharp) {
    BootPlaying();
    ASSERT_FALSE(HasFatalFailure());
    auto blurred = [] {
        SlotsMachine* m = Machine();
        return std::array<bool, 3>{m->firstItem->Blurred(), m->secondItem->Blurred(), m->thirdItem->Blurred()};
    };
    EXPECT_EQ(blurred(), (std::array<bool, 3>{false, false, false})) << "at rest";
    GiveSpins(1);
    ASSERT_GE(RunUntil([] { return Machine()->IsPlaying(); }, 1.0), 0.0);
    game->Advance(0.5);
    EXPECT_EQ(blurred(), (std::array<bool, 3>{true, true, true})) << "half a second into the turn";
    ASSERT_GE(RunUntil([] { return !Machine()->IsPlaying(); }, 3.0), 0.0);
    game->Frames(2);
    EXPECT_EQ(blurred(), (std::array<bool, 3>{false, false, false})) << "stopped";
}
