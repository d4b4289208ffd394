// The table's decorations and counters: the slot-box cover, the marquee bulbs and the big-cash
// rows' prizes.
#include "machinery_world.h"

#include "game/core/EventCenterManager.h"
#include "game/core/events/SlotNumChangeEvent.h"
#include "game/table/BigCashControl.h"
#include "game/table/BulbContainer.h"
#include "game/table/ShinningSprite.h"
#include "game/table/SlotBoxController.h"
#include "game/rewards/UI_NewGetCash.h"
#include "game/ui/UIManager.h"

#include <algorithm>

TEST_F(MachineryRun, TheSlotBoxCoverShowsFromTenSpinsWaitingUntilFewerThanThree) {
    BootStill();
    engine::GameObject* cover = engine::Scene::Find("Table/SlotBox/dangban");
    ASSERT_NE(cover, nullptr);
    struct Step {
        int spins;
        bool shown;
    };
    // The order matters, because the same count gives different results depending on what came
    // before: 9 keeps the cover hidden on the way up to 10, but keeps it shown on the way down
    // from 12. Only 2 hides it again, and the last 9 shows that it then stays hidden.
    const Step steps[] = {{5, false}, {9, false}, {10, true}, {12, true}, {9, true}, {3, true}, {2, false}, {9, false}};
    for (const Step& s : steps) {
        Data().SlotNumber = s.spins;
        EventCenterManager::Send<SlotNumChangeEvent>();
        EXPECT_EQ(cover->activeSelf(), s.shown) << s.spins << " spins waiting";
        EXPECT_EQ(Data().SlotBoxState == -1, s.shown) << s.spins << " spins waiting";
    }
    // The state survives a restart, and the cover shows as it was left.
    Data().SlotNumber = 11;
    EventCenterManager::Send<SlotNumChangeEvent>();
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Data().SlotBoxState, -1);
    // Looked up again because `cover` points into the scene from before the restart.
    EXPECT_TRUE(engine::Scene::Find("Table/SlotBox/dangban")->activeSelf());
}

TEST_F(MachineryRun, NeighbouringBulbsBlinkInTurnAndABulbWithOneSpriteNeverChanges) {
    BootStill();
    auto* bulbs = engine::Scene::Find("Bulbs")->GetComponent<BulbContainer>();
    ASSERT_NE(bulbs, nullptr);
    ASSERT_GE(bulbs->bulbList.size(), 3u);
    // With a single sprite the only index is 0, so this bulb must stay there while its neighbours
    // change.
    bulbs->bulbList[2]->SetSpriteList({"Table/bulb_on"});
    game->Advance(0.25);
    for (int blink = 0; blink < 4; ++blink) {
        EXPECT_NE(bulbs->bulbList[0]->shownIndex, bulbs->bulbList[1]->shownIndex) << "neighbours alternate";
        const int first = bulbs->bulbList[0]->shownIndex;
        // Advancing by exactly one blink period samples each pass at the same point of the cycle,
        // so one turn lies between two readings. The wait before the loop sets that point.
        game->Advance(BulbContainer::kBlinkSeconds);
        EXPECT_NE(bulbs->bulbList[0]->shownIndex, first) << "each blink turns every bulb over";
        EXPECT_EQ(bulbs->bulbList[2]->shownIndex, 0);
    }
    bulbs->StopShinning();
    const int stopped = bulbs->bulbList[0]->shownIndex;
    game->Advance(1.0);
    EXPECT_EQ(bulbs->bulbList[0]->shownIndex, stopped);
    EXPECT_EQ(bulbs->shinningCount, 0);
}

TEST_F(MachineryRun, BigCashPrizesDependOnTheTestGroupAndStoredIconsShowInTheirRow) {
    BootStill();
    struct Case {
        const char* group;
        int prizes[3];
    };
    for (const Case& c : {Case{"A", {2500, 1600, 800}}, Case{"B", {1500, 800, 400}}})
        for (int row = 1; row <= 3; ++row) {
            Data().GroupId = c.group;
            EXPECT_EQ(BigCashControl::Prize(row), c.prizes[row - 1]) << "group " << c.group << " row " << row;
        }
    // A row has eight places. Three icons are short of a full row and stay stored across the
    // restart, while 16 make 2 x 8, two full rows, which are paid out and leave 0.
    Data().BigCashNum1 = 3;
    Data().BigCashNum3 = 16;  // two prizes waiting
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Data().BigCashNum1, 3);
    EXPECT_EQ(Data().BigCashNum3, 0);
    // Places count from 1, so with three icons stored, images 1 to 3 are on and 4 to 8 are off.
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(engine::Scene::Find("Table/BigCash/1/Bg" + std::to_string(i) + "/Image")->activeSelf(), i <= 3) << i;
    // Two mini jackpots: one popup up, the other waiting its turn.
    auto* prize = UIManager::Instance().FindView<UI_NewGetCash>();
    ASSERT_NE(prize, nullptr);
    EXPECT_TRUE(prize->gameObject()->activeInHierarchy());
    // The loop above ended with group B, but the expected amount is taken from the group as it
    // stands after the restart. GroupId may be empty, so it is tested before it is read.
    EXPECT_EQ(prize->Amount(), UI_NewGetCash::AmountOf(3, Data().GroupId && *Data().GroupId == "B"));
    EXPECT_TRUE(UIManager::Instance().HasWaitShow());
}
