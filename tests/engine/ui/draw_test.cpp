// Drawing through an offscreen GL ES 3 context: what the UI puts on screen, read back as pixels.
#include "engine/render/GlFixture.h"

#include "engine/render/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"

#include <functional>

using namespace engine;
using namespace engine::ui;
using render_test::ColorNear;

namespace {

const Color kBlack{0, 0, 0, 1}, kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kWhite{1, 1, 1, 1};

// Each test builds objects under root, calls Draw() and compares single pixels through At(). No
// update pass runs in between, so a picture comes straight from the fields as they stand at the
// call.
class UiDrawTest : public render_test::GlTest {
protected:
    GameObject* root = nullptr;
    SpriteBatch batch;

    // Google Test calls just this override, so the base SetUp has to be called by hand. The safe
    // area is static state and is set back to zero so that no earlier value shifts the layout.
    void SetUp() override {
        render_test::GlTest::SetUp();
        Canvas::SetSafeAreaTop(0);
        root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>();  // 540 x 960 window: half a canvas unit per pixel
    }
    // A box by its canvas rectangle (x, y = bottom-left corner, y up).
    GameObject* Box(GameObject* parent, const std::string& name, Rect r) {
        GameObject* o = GameObject::Create(name, parent);
        RectTransform& rt = o->AddRectTransform();
        rt.anchorMin = rt.anchorMax = {0.0f, 0.0f};
        rt.pivot = {0.0f, 0.0f};
        // The rectangle is given in canvas units but anchoredPosition counts from the parent's
        // corner, so that corner is subtracted: x 500 inside a viewport starting at 200 becomes
        // 300. The size is passed on unchanged, so the parent must not be scaled or turned yet.
        Rect parentRect = parent->rectTransform() ? *Canvas::RectOf(*parent) : Rect{};
        rt.anchoredPosition = {r.x - parentRect.x, r.y - parentRect.y};
        rt.sizeDelta = {r.width, r.height};
        return o;
    }
    Image* Fill(GameObject* parent, const std::string& name, Rect r, Color c) {
        auto* image = Box(parent, name, r)->AddComponent<Image>();
        image->color = c;
        return image;
    }
    // Clearing first makes every call a fresh picture: a test can draw again after a change
    // without the old frame showing through, and black means nothing was drawn there.
    void Draw() {
        RenderTarget::BindWindow();
        Device::Clear(kBlack);
        batch.Begin({static_cast<float>(render_test::kWidth), static_cast<float>(render_test::kHeight)});
        UiRenderer::Draw(batch);
        batch.End();
    }
    // Pixels from the top-left, as the window shows them.
    Color At(int x, int y) { return Device::ReadPixel(x, y); }
};

TEST_F(UiDrawTest, AnImageCoversItsRectangleInWindowPixels) {
    // Canvas 100..300 x 1720..1820 -> pixels 50..150 x 50..100 (y down from the top).
    Fill(root, "Red", {100, 1720, 200, 100}, kRed);
    Draw();
    // The samples sit on both sides of each edge: columns 50 to 149 and rows 50 to 99 are covered,
    // while 49, 150 and row 100 are already outside.
    EXPECT_TRUE(ColorNear(At(50, 50), kRed));
    EXPECT_TRUE(ColorNear(At(149, 99), kRed));
    EXPECT_TRUE(ColorNear(At(49, 75), kBlack));
    EXPECT_TRUE(ColorNear(At(150, 75), kBlack));
    EXPECT_TRUE(ColorNear(At(100, 49), kBlack));
    EXPECT_TRUE(ColorNear(At(100, 100), kBlack));
}

TEST_F(UiDrawTest, LaterSiblingsDrawOverEarlierOnesAndAHalfFillShowsHalf) {
    Fill(root, "Back", {0, 0, 1080, 1920}, kGreen);
    Image* bar = Fill(root, "Bar", {200, 1000, 400, 100}, kRed);  // pixels 100..300 x 410..460
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    // Half of the bar's 200 pixels puts the cut at x = 200, between the samples at 150 and 250.
    bar->fillAmount = 0.5f;
    Draw();
    EXPECT_TRUE(ColorNear(At(150, 430), kRed));
    EXPECT_TRUE(ColorNear(At(250, 430), kGreen));  // the unfilled half shows what lies below
    EXPECT_TRUE(ColorNear(At(10, 10), kGreen));
}

TEST_F(UiDrawTest, AMaskCutsItsSubtreeAndNestedMasksIntersect) {
    GameObject* viewport = Box(root, "Viewport", {200, 800, 400, 400});  // pixels 100..300 x 360..560
    viewport->AddComponent<RectMask>();
    Fill(viewport, "Content", {0, 600, 1080, 800}, kRed);  // far larger than the viewport
    // In pixels this is 250..450, so only 250..300 lies in both masks. Were the inner mask to
    // replace the outer one, the sample at x = 320 would turn green.
    GameObject* inner = Box(viewport, "Inner", {500, 800, 400, 400});  // overlaps only 500..600
    inner->AddComponent<RectMask>();
    Fill(inner, "InnerContent", {0, 0, 1080, 1920}, kGreen);
    Draw();
    EXPECT_TRUE(ColorNear(At(150, 460), kRed));    // inside the viewport
    EXPECT_TRUE(ColorNear(At(280, 460), kGreen));  // inside both masks
    EXPECT_TRUE(ColorNear(At(320, 460), kBlack));  // inner mask, but outside the viewport
    EXPECT_TRUE(ColorNear(At(150, 340), kBlack));  // content, but above the viewport
    EXPECT_TRUE(ColorNear(At(50, 460), kBlack));
}

TEST_F(UiDrawTest, GroupAlphaMultipliesOverTheSubtree) {
    GameObject* outer = Box(root, "Outer", {0, 0, 1080, 1920});
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Fill(outer, "Half", {0, 1000, 1080, 920}, kWhite);  // top part of the screen
    GameObject* inner = Box(outer, "Inner", {0, 0, 1080, 1000});
    // The two images share no pixels: Half covers rows 0..460 and Quarter the rest. Each blends
    // once over black, so the value read equals the combined alpha: 0.5 above, 0.5 * 0.5 = 0.25
    // below.
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* quarter = Fill(inner, "Quarter", {0, 0, 1080, 1000}, kWhite);
    Draw();
    EXPECT_TRUE(ColorNear(At(270, 100), {0.5f, 0.5f, 0.5f, 1.0f}, 3.0f / 255.0f));
    EXPECT_TRUE(ColorNear(At(270, 800), {0.25f, 0.25f, 0.25f, 1.0f}, 3.0f / 255.0f));
    // The image's own alpha multiplies too.
    quarter->color.a = 0.5f;
    // Now three factors apply, 0.5 * 0.5 * 0.5 = 0.125.
    Draw();
    EXPECT_TRUE(ColorNear(At(270, 800), {0.125f, 0.125f, 0.125f, 1.0f}, 3.0f / 255.0f));
}

TEST_F(UiDrawTest, ImagesTurnAboutTheirPivotAndTheTurnPassesToTheirChildren) {
    // A 400-unit square in the middle of the screen: 200 px wide, centred on pixel (270, 480).
    struct Case {
        const char* name;
        Vec3 degrees;     // the square's own turn
        Vec2 pivot;
        float parentScale;
        std::vector<Vec2> lit, dark;  // pixels from the top-left
    };
    // Spun 45 degrees, the square reaches 100 * 1.414 = 141 pixels along the axes, so 130 is lit,
    // but (90, 90) is dark because 90 + 90 exceeds 141. At half size the reach is 70.7. Turned 60
    // degrees about y, the half width is 100 * cos 60 = 50. About its corner at pixel (170, 580),
    // a quarter turn moves the square to the left of x = 170.
    const Case cases[] = {
        {"spun 45 degrees about z: a diamond", {0, 0, 45}, {0.5f, 0.5f}, 1.0f,
         {{270 + 130, 480}, {270, 480 - 130}}, {{270 + 90, 480 - 90}, {270 - 90, 480 + 90}}},
        {"turned 60 degrees about y: half as wide", {0, 60, 0}, {0.5f, 0.5f}, 1.0f,
         {{270 + 40, 480}, {270, 480 + 90}}, {{270 + 70, 480}, {270 - 70, 480}}},
        {"turned 90 degrees about x: edge-on, gone", {90, 0, 0}, {0.5f, 0.5f}, 1.0f, {}, {{270, 470}, {270, 490}}},
        {"a quarter turn about its bottom-left corner", {0, 0, 90}, {0.0f, 0.0f}, 1.0f,
         {{100, 480}, {20, 400}}, {{270, 480}, {300, 560}}},
        {"spun inside a parent at half size", {0, 0, 45}, {0.5f, 0.5f}, 0.5f, {{270 + 65, 480}},
         {{270 + 80, 480}, {270 + 50, 480 - 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene::Reset();
        root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>();
        GameObject* parent = Box(root, "Parent", {0, 0, 1080, 1920});
        // Moving the pivot to the middle and the position to (540, 960) leaves the parent's
        // rectangle where it was, but its scale now works about the screen centre.
        parent->rectTransform()->pivot = {0.5f, 0.5f};
        parent->rectTransform()->anchoredPosition = {540, 960};
        Image* square = Fill(parent, "Square", {340, 760, 400, 400}, kRed);
        // The scale is set only after Fill, because Box reads the parent's current rectangle. At
        // half size that would start at (270, 480) and give the square the wrong offset.
        parent->transform().localScale = {c.parentScale, c.parentScale, 1.0f};
        RectTransform& rt = *square->gameObject()->rectTransform();
        const Vec2 corner = rt.anchoredPosition;
        rt.pivot = c.pivot;
        // The position places the pivot, so it must move with it: for a centre pivot, 340 + 400 *
        // 0.5 = 540 and 760 + 200 = 960.
        rt.anchoredPosition = corner + rt.sizeDelta * c.pivot;  // same place, turned about the pivot
        square->transform().SetLocalEulerAngles(c.degrees);
        Draw();
        for (Vec2 p : c.lit) EXPECT_TRUE(ColorNear(At(int(p.x), int(p.y)), kRed)) << "at " << p.x << ", " << p.y;
        for (Vec2 p : c.dark) EXPECT_TRUE(ColorNear(At(int(p.x), int(p.y)), kBlack)) << "at " << p.x << ", " << p.y;
    }
}

TEST_F(UiDrawTest, AnImageMakesItsQuadsAgainOnlyWhenWhatShapesThemChanges) {
    // A bar filled from the left inside a panel: 400 x 200 units at canvas (340, 860), pixels
    // 170..370 x 430..530.
    GameObject* panel = Box(root, "Panel", {0, 0, 1080, 1920});
    Image* bar = Fill(panel, "Bar", {340, 860, 400, 200}, kRed);
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillAmount = 0.5f;
    Draw();
    // The counts below start from this one build, so the test stops here if it is off.
    ASSERT_EQ(bar->geometryBuilds(), 1);
    EXPECT_TRUE(ColorNear(At(220, 480), kRed));
    EXPECT_TRUE(ColorNear(At(320, 480), kBlack));

    struct Change {
        const char* name;
        std::function<void()> apply;
        bool rebuilds;
        Vec2 lit, dark;  // pixels after the change
    };
    // Changes add up, each row starting from the state the previous one left. After the move the
    // fill spans pixels 220..320. The quarter turn stands it on (220, 530), covering x 120..220
    // and y 430..530; full fill raises the top to 330, and the smaller size brings it back to 430.
    const Change changes[] = {
        {"nothing", [] {}, false, {220, 480}, {320, 480}},
        {"the panel moves 100 units right", [&] { panel->transform().localPosition.x = 100; }, false, {270, 480},
         {200, 480}},
        {"a new colour", [&] { bar->color = kGreen; }, false, {270, 480}, {370, 480}},
        // About its pivot, the bottom-left corner: it now stands up to the left of it.
        {"a quarter turn", [&] { bar->transform().SetLocalEulerAngles({0, 0, 90}); }, false, {170, 480}, {270, 480}},
        {"more fill", [&] { bar->fillAmount = 1.0f; }, true, {170, 370}, {270, 480}},
        {"another size", [&] { bar->gameObject()->rectTransform()->sizeDelta = {200, 200}; }, true, {170, 480},
         {170, 370}},
        {"sliced instead", [&] { bar->type = ImageType::Sliced; }, true, {170, 480}, {170, 370}},
    };
    int builds = 1;
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.apply();
        Draw();
        // The second draw changes nothing, so it must not add a build even after a change that
        // caused one.
        Draw();
        builds += c.rebuilds ? 1 : 0;
        EXPECT_EQ(bar->geometryBuilds(), builds);
        // The bar turns from red to green on the way, so a lit pixel only has to differ from
        // black.
        EXPECT_FALSE(ColorNear(At(int(c.lit.x), int(c.lit.y)), kBlack)) << "lit at " << c.lit.x << ", " << c.lit.y;
        EXPECT_TRUE(ColorNear(At(int(c.dark.x), int(c.dark.y)), kBlack)) << "dark at " << c.dark.x << ", " << c.dark.y;
    }
}

TEST_F(UiDrawTest, TextDrawsInsideItsRectangleInItsColourAndNowhereElse) {
    GameObject* box = Box(root, "Label", {200, 1400, 600, 200});  // pixels 100..400 x 160..260
    auto* text = box->AddComponent<Text>();
    text->text = "Coin 12 345";
    text->fontSize = 80;
    text->color = kRed;
    text->hAlign = HAlign::Center;
    text->vAlign = VAlign::Middle;
    Draw();
    const std::vector<uint8_t> pixels = Device::ReadPixels(0, 0, render_test::kWidth, render_test::kHeight);
    int inside = 0, outside = 0, wrongColour = 0;
    for (int y = 0; y < render_test::kHeight; ++y)
        for (int x = 0; x < render_test::kWidth; ++x) {
            // Four bytes per pixel, rows counted from the top like At().
            const uint8_t* p = &pixels[(static_cast<size_t>(y) * render_test::kWidth + x) * 4];
            // Values under 40 of 255 count as background, which leaves faint glyph edges out of
            // all three counts.
            if (p[0] < 40 && p[1] < 40 && p[2] < 40) continue;  // background
            const bool in = x >= 100 && x < 400 && y >= 160 && y < 260;
            (in ? inside : outside)++;
            if (p[1] > 40 || p[2] > 40) ++wrongColour;  // anything lit must be a shade of red
        }
    // The box holds 300 * 100 = 30 000 pixels; 500 shows that a fair amount of text was drawn
    // without depending on exact glyph shapes.
    EXPECT_GT(inside, 500);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(wrongColour, 0);

    // A typewriter at zero characters shows nothing.
    text->maxVisibleCharacters = 0;
    Draw();
    EXPECT_TRUE(ColorNear(At(250, 210), kBlack));
    // One pixel could fall in a gap between glyphs, so the whole box is scanned. Red alone is
    // enough for red text, and 0.15 is about 38 of 255, close to the cut used above.
    int lit = 0;
    for (int y = 160; y < 260; ++y)
        for (int x = 100; x < 400; ++x) lit += At(x, y).r > 0.15f;
    EXPECT_EQ(lit, 0);
}

}  // namespace
