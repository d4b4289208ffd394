// The simulated ad and the test panel drawn offscreen: the ad covers the whole screen with its
// gradient while it runs and is gone after it; the test panel's pages draw over the game.
// (COINPUSHER_KEEP_TEST_DIRS=1 keeps the pictures.)
#include "AdsWorld.h"

#include "game/GameSet.h"
#include "game/table/PusherController.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/InputField.h"
#include "support/RunOptions.h"

#include <cmath>
#include <functional>
#include <set>

namespace {

// Boots the game in offscreen mode, brings an ad or the test panel up, saves a screenshot and
// reads it back to judge its pixels. The ad test compares two points with the expected gradient
// while the ad runs and one of them again after it closed. The panel test only asks for enough
// different colours. Frames have to run between an action and its picture, or the picture shows
// the state before it.
class AdScreenTest : public AdsWorld {
protected:
    void BootOffscreen() {
        HarnessOptions o = support::RunOptions(dir / "data", 1);
        o.mode = engine::RunMode::Offscreen;
        game = std::make_unique<Harness>(o);
        ASSERT_TRUE(game->Boot()) << game->Error();
        game->Advance(1.5);
    }
    engine::Image Shot(const std::string& name) {
        auto file = dir / (name + ".png");
        EXPECT_TRUE(game->Screenshot(file)) << game->Error();
        return engine::Screenshot::ReadPng(file);
    }
    // Takes a position as fractions of the picture; scaling by size minus one keeps 1.0 on the
    // last pixel. In a 540 by 960 picture, (0.5, 0.15) is column 269, row 143. The pointer reaches
    // into the image and lasts only as long as it does.
    static const uint8_t* Pixel(const engine::Image& image, float x, float y) {
        int px = static_cast<int>(x * (image.width - 1)), py = static_cast<int>(y * (image.height - 1));
        return &image.rgba[(static_cast<size_t>(py) * image.width + px) * 4];
    }
    static bool Near(const uint8_t* p, engine::Color c, int tolerance = 24) {
        return std::abs(p[0] - c.r * 255) <= tolerance && std::abs(p[1] - c.g * 255) <= tolerance &&
               std::abs(p[2] - c.b * 255) <= tolerance;
    }
    // Looks at every seventh pixel both ways and keeps the top five bits of each channel, so
    // slight shading does not count as a new colour. A pixel 255, 111, 97 becomes 31, 13, 12.
    static size_t ColourVariety(const engine::Image& image) {
        std::set<uint32_t> colours;
        for (int y = 0; y < image.height; y += 7)
            for (int x = 0; x < image.width; x += 7) {
                const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
                colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
            }
        return colours.size();
    }
};

engine::Color Mix(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

}  // namespace

TEST_F(AdScreenTest, AnAdCoversTheScreenWithItsGradientUntilItCloses) {
    BootOffscreen();
    GameDataManager::Instance().UserData()->PlayGameTimes = 2;  // past the new-player rule
    // The plate stands still, so no collected coin's number flies across the pictures below.
    PusherController::Instance()->stopPush();
    game->Advance(8.0);
    struct Case {
        const char* name;
        std::function<void()> ask;
        const char* top;
        const char* bottom;
    };
    const Case cases[] = {
        {"rewarded", [] { ADUtil::PlayRV(nullptr, "看广告打开宝箱", "box3", "UI_ThreeBox", nullptr, false); },
         "#5B2BD9", "#FF6F61"},
        // After the video the first interstitial request is skipped; the second, 20 s on, shows.
        {"interstitial",
         [this] {
             ADUtil::PlayIV(nullptr, "离开3宝箱", "box3", "UI_ThreeBox", nullptr, false);
             game->ClockShift(20.0);
             ADUtil::PlayIV(nullptr, "离开3宝箱", "box3", "UI_ThreeBox", nullptr, false);
         },
         "#0E9AA7", "#2A2D7C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.ask();
        game->Advance(1.0);
        ASSERT_TRUE(AdOnScreen());
        engine::Image shot = Shot(std::string(c.name) + "_ad");
        // A failed screenshot does not stop Shot, so the picture is checked here before its pixels
        // are read.
        ASSERT_FALSE(shot.empty());
        EXPECT_GT(ColourVariety(shot), 30u) << "a picture, not a flat frame";
        const engine::Color top = engine::Color::FromHex(c.top), bottom = engine::Color::FromHex(c.bottom);
        // The height serves as the gradient's share too. For the rewarded ad, 0.15 gives about
        // 116, 53, 199.
        for (float y : {0.15f, 0.85f}) {
            const uint8_t* p = Pixel(shot, 0.5f, y);
            EXPECT_TRUE(Near(p, Mix(top, bottom, y)))
                << "at " << y << ": " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
        }

        RunAdToItsEnd();
        game->Frames(2);
        engine::Image after = Shot(std::string("after_") + c.name);
        const uint8_t* p = Pixel(after, 0.5f, 0.15f);
        // A tighter tolerance than above, so that a game pixel of a merely similar colour is not
        // taken for the ad.
        EXPECT_FALSE(Near(p, Mix(top, bottom, 0.15f), 8)) << "the ad is gone";
        game->Advance(1.5);  // the next ads load
    }
}

TEST_F(AdScreenTest, TheTestPanelDrawsItsAccessAndMainPages) {
    BootOffscreen();
    GameSet::ShowGameSet(false);
    game->Frames(2);
    engine::Image pre = Shot("gameset_pre");
    EXPECT_GT(ColourVariety(pre), 12u);
    // The code has to be in the field before the button is pressed, which opens the main page.
    GameSet::mGameSet->Find("Pre/Input")->GetComponent<engine::ui::InputField>()->SetText(GameSet::AccessCode());
    ASSERT_TRUE(game->Press(GameSet::mGameSet->Path() + "/Pre/Button")) << game->Error();
    game->Frames(2);
    engine::Image main = Shot("gameset_main");
    EXPECT_GT(ColourVariety(main), 30u);
    // The pointer is static, while the panel goes with this test's game.
    GameSet::mGameSet = nullptr;
}
