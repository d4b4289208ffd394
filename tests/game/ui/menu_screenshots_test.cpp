// The main screen drawn offscreen over a table in play at three screen shapes: a 9:16 phone, a
// 9:19.5 phone with a notch and a 3:4 tablet. Each picture is checked where it matters (the top
// bar runs to the screen's top edge over the notch, the table shows through the tap area, the
// bottom bar is there) and kept as a PNG (COINPUSHER_KEEP_TEST_DIRS=1 keeps the folder).
#include "app/Harness.h"
#include "engine/render/Screenshot.h"
#include "game/core/EventCenterManager.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/MainController.h"
#include "game/core/events/BeginShakeEvent.h"
#include "game/core/events/CrazyTimeAddEvent.h"
#include "game/table/GameManager.h"
#include "game/menu/UI_Menu.h"
#include "support/TempDir.h"
#include "support/OffscreenTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

namespace {

struct Shape {
    const char* name;
    int width, height, notch;
};

struct Pixel {
    int r, g, b;
};

Pixel At(const engine::Image& image, float x, float y) {
    const int px = std::clamp(static_cast<int>(x * image.width), 0, image.width - 1);
    const int py = std::clamp(static_cast<int>(y * image.height), 0, image.height - 1);
    const uint8_t* p = &image.rgba[(static_cast<size_t>(py) * image.width + px) * 4];
    return {p[0], p[1], p[2]};
}

// The bars' dark violet (0.09, 0.03, 0.2 at 0.9 over whatever lies behind).
bool IsBar(Pixel p) { return p.r < 60 && p.g < 40 && p.b < 80 && p.b > p.g; }

}  // namespace

TEST(MenuScreenshots, TheScreenOverATableInPlayAtThreeShapes) {
    for (const Shape& shape : {Shape{"9x19.5-notch", 1080, 2340, 90}, Shape{"9x16", 1080, 1920, 0},
                               Shape{"3x4", 768, 1024, 0}}) {
        SCOPED_TRACE(shape.name);
        TempDir dir;
        Harness game(support::OffscreenOptions(dir / "data", shape.width, shape.height, shape.notch, 5));
        if (!game.Boot()) GTEST_SKIP() << "no offscreen drawing here: " << game.Error();
        support::StartTable(game);
        ASSERT_NE(UI_Menu::Current(), nullptr);

        // Mid-play: a few coins dropped, some gold and cash, a shake cooling down, a Virur Oruz
        // bar part-filled.
        ASSERT_TRUE(game.Reward("Gold", 12500));
        ASSERT_TRUE(game.Reward("Cash", 1234));
        for (float x : {0.3f, 0.5f, 0.7f}) {
            ASSERT_TRUE(game.Tap(x, 0.55f));
            game.Advance(0.4);
        }
        GameData& data = *GameDataManager::Instance().UserData();
        data.ShakeCd = 12000;
        EventCenterManager::Send<BeginShakeEvent>();
        data.CrazyTimeToken = 180;
        EventCenterManager::Send<CrazyTimeAddEvent>();
        game.Advance(2.0);

        const auto file = dir / (std::string("menu-") + shape.name + ".png");
        ASSERT_TRUE(game.Screenshot(file)) << game.Error();
        std::cout << "screenshot: " << file.string() << "\n";
        const engine::Image image = engine::Screenshot::ReadPng(file);
        ASSERT_FALSE(image.empty());
        EXPECT_TRUE(IsBar(At(image, 0.5f, 0.002f))) << "the top bar reaches the top edge, over the notch";
        EXPECT_TRUE(IsBar(At(image, 0.5f, 0.998f))) << "the bottom bar reaches the bottom edge";
        EXPECT_FALSE(IsBar(At(image, 0.5f, 0.5f))) << "the table shows through the tap area";
        game.Quit();
    }
}
