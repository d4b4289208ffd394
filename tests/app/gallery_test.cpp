// The gallery drawn offscreen at two sizes: every page shows, and what it shows is a picture,
// not an empty or one-colour frame.
#include "app/Harness.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSprites.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Distinct colours over a coarse grid: a blank or failed frame has one or two.
size_t ColourVariety(const engine::Image& image) {
    std::set<uint32_t> colours;
    for (int y = 0; y < image.height; y += 7)
        for (int x = 0; x < image.width; x += 7) {
            const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
            colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
        }
    return colours.size();
}

// Rows with nothing drawn from edge to edge (no alpha): what a frame drawn past its surface
// reads back as (a viewer shows them as a white band).
int BlankRows(const engine::Image& image) {
    int blank = 0;
    for (int y = 0; y < image.height; ++y) {
        bool empty = true;
        for (int x = 0; x < image.width && empty; x += 3)
            empty = image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3] == 0;
        blank += empty ? 1 : 0;
    }
    return blank;
}

}  // namespace

// The second boot is into a taller window than the first: the whole of it is drawn.
TEST(GalleryTest, EveryPageDrawsOffscreenAtPhoneAndFullHdSizes) {
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        TempDir dir;
        HarnessOptions o;
        o.dataDir = dir / "data";
        o.mode = engine::RunMode::Offscreen;
        o.gallery = true;
        o.width = w;
        o.height = h;
        Harness gallery(o);
        ASSERT_TRUE(gallery.Boot()) << gallery.Error();
        // Every picture on every page names a sprite the atlases have (a wrong name shows blank).
        std::vector<engine::ui::Image*> images;
        engine::Scene::Find("Gallery")->GetComponentsInChildren<engine::ui::Image>(images, true);
        EXPECT_GT(images.size(), 50u);
        for (engine::ui::Image* image : images)
            if (!image->sprite.empty())
                EXPECT_NE(engine::ui::UiSprites::Find(image->sprite), nullptr) << image->gameObject()->name() << ": " << image->sprite;
        for (const char* page : {"Widgets", "Coins", "Languages", "Atlases"}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " " + page);
            ASSERT_TRUE(gallery.Press(std::string("Gallery/Frame/Tabs/") + page)) << gallery.Error();
            gallery.Frames(2);
            auto file = dir / (std::string(page) + ".png");
            ASSERT_TRUE(gallery.Screenshot(file)) << gallery.Error();
            engine::Image shot = engine::Screenshot::ReadPng(file);
            EXPECT_EQ(shot.width, w);
            EXPECT_EQ(shot.height, h);
            EXPECT_GT(ColourVariety(shot), 40u);
            EXPECT_EQ(BlankRows(shot), 0);
        }
        gallery.Quit();
    }
}
