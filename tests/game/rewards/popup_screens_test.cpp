// Each reward popup drawn offscreen at 540 x 960 over the table, checked on its pixels (the
// dimmer darkens the table, the panel is bright) and kept as a PNG
// (COINPUSHER_KEEP_TEST_DIRS=1 keeps the folder; its path is printed).
#include "PopupWorld.h"

#include "game/rewards/UIGetKeyData.h"
#include "game/rewards/UIGetRewardData.h"
#include "game/rewards/UIUtil.h"

#include "engine/render/Screenshot.h"

#include <iostream>

namespace {

// Takes one picture of the bare table first, then opens, photographs and hides each popup in turn,
// so every shot is compared with the same reference. Shot saves the picture and reads the file
// back, which means the pixel checks run on the very PNG that is kept. Brightness samples single
// points of it.
class PopupScreensTest : public PopupWorld {
protected:
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and cannot
    // stand in a function that returns an image. The callers assert that the result is not empty
    // before they sample it.
    engine::Image Shot(const std::string& name) {
        const auto file = dir / (name + ".png");
        EXPECT_TRUE(game->Screenshot(file)) << game->Error();
        std::cout << "screenshot: " << file.string() << "\n";
        return engine::Screenshot::ReadPng(file);
    }
    // x and y are fractions of the image size, and the clamp keeps 1.0 on the last pixel instead
    // of one past it. The result is red plus green plus blue, 0 to 765. At 540 x 960 the point
    // (0.5, 0.03) is column 270, row 28.
    static int Brightness(const engine::Image& image, float x, float y) {
        const int px = std::clamp(static_cast<int>(x * image.width), 0, image.width - 1);
        const int py = std::clamp(static_cast<int>(y * image.height), 0, image.height - 1);
        const uint8_t* p = &image.rgba[(static_cast<size_t>(py) * image.width + px) * 4];
        return p[0] + p[1] + p[2];
    }
};

}  // namespace

TEST_F(PopupScreensTest, EveryPopupOverTheTable) {
    Boot(engine::RunMode::Offscreen);
    if (!game || !game->IsRunning()) GTEST_SKIP() << "no offscreen drawing here";
    game->Advance(1.0);
    const engine::Image table = Shot("table");
    ASSERT_FALSE(table.empty());
    struct Case {
        const char* name;
        std::function<void()> open;
    } cases[] = {
        {"UI_GetCash", [] { UIUtil::ShowRewardUI(Reward::Cash, 301, TOpenBy::GamePlay, 0, {}, false); }},
        {"UI_GetReward", [] { UIUtil::ShowRewardUI(Reward::iPad, 2, TOpenBy::Giveaways, 0, {}, false); }},
        {"UI_GetKey", [] { UIUtil::ShowRewardUI(Reward::Key, 1, TOpenBy::GamePlay, 0, {}, false); }},
        {"UI_MultiplicityReward", [] { UIUtil::ShowRewardUI(Reward::Gold, 250, TOpenBy::GamePlay, 3, {1, 2, 3, 5, 10}, false); }},
        {"UI_GetToken", [] { UIUtil::ShowRewardUI(Reward::GameCard, 0, TOpenBy::GamePlay, 0, {}, false); }},
        {"UI_GetCashNew", [this] { ui->ShowUIView("UI_GetCashNew", 2000, {}, false); }},
        {"UI_NewGetCash", [this] { ui->ShowUIView("UI_NewGetCash", 1, {}, false); }},
        {"UI_CashBubble", [this] { ui->ShowUIView("UI_CashBubble", {}, {}, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        game->Advance(1.2);
        ASSERT_TRUE(Shown(c.name));
        const engine::Image shot = Shot(c.name);
        ASSERT_FALSE(shot.empty());
        // The dimmer darkens the table at the top; the panel's middle is lit.
        EXPECT_LT(Brightness(shot, 0.5f, 0.03f), Brightness(table, 0.5f, 0.03f) + 1);
        EXPECT_GT(Brightness(shot, 0.5f, 0.5f), 200);
        // Hidden at once so that the next shot holds one popup, not a stack of them.
        ui->HideUIViewImmediate(ui->FindView(c.name));
        game->Frames(1);
    }
}
