// The pusher in a long run of taps: what is dropped gets pushed over the front edge into the
// collector, and nothing ends up inside the table or below it.
#include "machinery_world.h"

#include "game/ui/UIManager.h"

TEST_F(MachineryRun, TwoHundredTapsArePushedIntoTheCollectorAndNothingSinksIntoTheTable) {
    Boot(7);
    ASSERT_FALSE(HasFatalFailure());
    GameDataManager::Instance().AddReward(Reward::GameCard, 300, true);
    const int collectedBefore = Data().TotalDroyCount;
    const int tokensBefore = Data().CardNum;
    engine::Random::InitState(11);
    for (int i = 0; i < 200; ++i) {
        // A prize collected on the way opens its popup, which holds the taps: put it away, as the
        // player would go on.
        for (const auto& [layer, panels] : UIManager::Instance().OpenPanelsByLayer())
            if (layer == "PopupLayer")
                for (const auto& panel : panels) UIManager::Instance().HideUIView(panel);
        ASSERT_TRUE(game->Tap(0.2f + 0.6f * engine::Random::Value(), 0.5f)) << game->Error();
        game->Advance(0.35);
    }
    game->Advance(20.0);
    EXPECT_LE(Data().CardNum, tokensBefore - 150) << "the taps dropped coins";
    EXPECT_GE(Data().TotalDroyCount - collectedBefore, 60) << "the pusher pushed coins over the front edge";

    int onTable = 0;
    for (auto& [id, item] : Items()->dataItems()) {
        const engine::Vec3 p = item->transform().position();
        const bool overTable = std::abs(p.x) < 2.5f && p.z > -3.0f && p.z < 2.7f;
        if (overTable) {
            ++onTable;
            EXPECT_GT(p.y, -0.02f) << TableItemTypeName(item->itemType) << " sunk into the table at " << p.x << ", " << p.z;
        }
        EXPECT_GT(p.y, -3.0f) << TableItemTypeName(item->itemType) << " fell below the table and stayed registered";
    }
    EXPECT_GT(onTable, 50) << "the table keeps a heap of coins";
}
