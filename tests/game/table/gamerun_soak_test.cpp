// Two hundred taps of play, with time between them: tokens spent as the tap rule says, and the
// table stays sound (nothing sunk into the table, nothing lost below it still counted on it).
#include "gamerun_fixture.h"

#include "engine/physics/Rigidbody.h"
#include "game/ui/UIManager.h"

namespace {

// A prize that reaches the collector opens its popup, and taps wait while it is open: the player
// closes it and taps on.
void ClosePopups(Harness& game) {
    UIManager& ui = UIManager::Instance();
    for (const auto& name : game.Dump()["panels"].value("PopupLayer", nlohmann::json::array()))
        if (UIView* view = ui.FindView(name.get<std::string>())) ui.HideUIViewImmediate(view);
}

TEST_F(TableRun, TwoHundredTapsSpendTwoHundredTokensAndKeepTheTableSound) {
    Boot(11);
    Data().CardNum = 400;
    const int used = Data().TotalTokenUse;
    const int made = Data().CreatCoinCount;
    const int collected = Data().TotalDroyCount;
    NewItems seen;
    for (int i = 0; i < 200; ++i) {
        ClosePopups(*game);
        ASSERT_TRUE(game->Tap(0.15f + 0.7f * static_cast<float>(i % 13) / 12.0f, 0.55f));
        game->Advance(0.25);
    }
    game->Advance(6.0);  // let the last drops land and the collector take what falls
    EXPECT_EQ(Game()->clickCoin, 200);
    EXPECT_EQ(Data().TotalTokenUse, used + 200);
    EXPECT_EQ(Data().CreatCoinCount, made + 200);
    // Tokens back: the collector's one for every seventh coin, and one per prize item it took.
    const int tokensBack = Data().TotalDroyCount / 7 - collected / 7;
    int prizes = 0;
    for (TableItemType kind : seen.kinds) prizes += kind != TableItemType::Coin ? 1 : 0;
    EXPECT_GE(Data().CardNum, 400 - 200 + tokensBack);
    EXPECT_LE(Data().CardNum, 400 - 200 + tokensBack + prizes);

    int onTable = 0;
    for (auto& [id, item] : Items()->dataItems()) {
        const engine::Vec3 p = item->transform().position();
        SCOPED_TRACE(testing::Message() << TableItemTypeName(item->itemType) << " at " << p.x << ", " << p.y << ", " << p.z);
        // Below the collector only on its way down to the floor volume (off a side, just now).
        if (p.y < -1.5f) EXPECT_LT(item->Rb()->velocity().y, -2.0f) << "a registered item is stuck below the collector";
        const bool overTheBoard = std::abs(p.x) < 2.5f && p.z > -2.95f && p.z < 3.5f;
        if (overTheBoard) {
            EXPECT_GT(p.y, 0.0f) << "stuck inside the table";
            ++onTable;
        }
    }
    EXPECT_GT(onTable, 50) << "the table stays full of play";
}

}  // namespace
