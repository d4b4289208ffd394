// A painted surface in the UI (offscreen GL ES 3): the cover shows over what lies below, a stroke
// made at window points opens it there, and the pointer maps onto the surface wherever the
// rectangle sits and however it is scaled.
#include "engine/render/GlFixture.h"

#include "engine/render/Device.h"
#include "engine/render/RenderTexturePainter.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PaintedImage.h"
#include "engine/ui/UiRenderer.h"

using namespace engine;
using namespace engine::ui;
using render_test::ColorNear;

namespace {

const Color kBlack{0, 0, 0, 1}, kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};

class PaintedImageTest : public render_test::GlTest {
protected:
    GameObject* root = nullptr;
    GameObject* card = nullptr;
    PaintedImage* image = nullptr;
    RenderTexturePainter* painter = nullptr;
    SpriteBatch batch;

    // A red backdrop and, over it, a blue 200 x 100 pixel cover the eraser takes away, laid out
    // over canvas 140..940 x 760..1160 (window pixels 70..470 x 380..580: 2 per cover pixel).
    void SetUp() override {
        render_test::GlTest::SetUp();
        Canvas::SetSafeAreaTop(0);
        root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>();
        Box(root, "Back", {0, 0, 1080, 1920})->AddComponent<Image>()->color = kRed;
        card = Box(root, "Card", {140, 760, 800, 400});
        painter = card->AddComponent<RenderTexturePainter>();
        std::vector<uint8_t> blue;
        for (int i = 0; i < 200 * 100; ++i) blue.insert(blue.end(), {0, 0, 255, 255});
        painter->m_sourceTex = Texture::Create({.width = 200, .height = 100}, blue.data());
        painter->penTex = Texture::Create({.width = 20, .height = 20});
        painter->m_isEraser = true;
        painter->Init();
        image = card->AddComponent<PaintedImage>();
    }
    GameObject* Box(GameObject* parent, const std::string& name, Rect r) {
        GameObject* o = GameObject::Create(name, parent);
        RectTransform& rt = o->AddRectTransform();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0.0f, 0.0f};
        rt.anchoredPosition = {r.x, r.y};
        rt.sizeDelta = {r.width, r.height};
        return o;
    }
    void Draw() {
        RenderTarget::BindWindow();
        Device::Clear(kBlack);
        batch.Begin({static_cast<float>(render_test::kWidth), static_cast<float>(render_test::kHeight)});
        UiRenderer::Draw(batch);
        batch.End();
    }
    void StrokeAtWindow(std::initializer_list<Vec2> points) {
        for (Vec2 p : points) {
            auto local = image->LocalPoint(p);
            ASSERT_TRUE(local.has_value());
            painter->DrawingAt(*local);
        }
        painter->EndDraw();
    }
};

TEST_F(PaintedImageTest, TheCoverShowsOverWhatLiesBelowUntilAStrokeOpensIt) {
    Draw();
    EXPECT_TRUE(ColorNear(Device::ReadPixel(270, 480), kBlue));
    EXPECT_TRUE(ColorNear(Device::ReadPixel(75, 385), kBlue)) << "the cover's top-left corner";
    EXPECT_TRUE(ColorNear(Device::ReadPixel(60, 480), kRed)) << "left of the cover";
    // Across the middle: the pen's 10 px radius is 20 window pixels here.
    StrokeAtWindow({{120, 480}, {420, 480}});
    Draw();
    EXPECT_TRUE(ColorNear(Device::ReadPixel(270, 480), kRed));
    EXPECT_TRUE(ColorNear(Device::ReadPixel(270, 470), kRed));
    EXPECT_TRUE(ColorNear(Device::ReadPixel(270, 520), kBlue));
    EXPECT_TRUE(ColorNear(Device::ReadPixel(90, 480), kBlue)) << "before the stroke's round start";
    // The card's group alpha fades the cover with it.
    card->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Draw();
    EXPECT_TRUE(ColorNear(Device::ReadPixel(270, 520), {0.5f, 0.0f, 0.5f, 1.0f}, 3.0f / 255.0f));
}

TEST_F(PaintedImageTest, ThePointerMapsOntoTheSurfaceAsTheRectangleIsPlacedAndScaled) {
    struct Case {
        const char* what;
        Vec3 scale;
        Vec2 window;
        Vec2 local;
    };
    // The card's centre is window (270, 480); the surface spans 2 x 1 units.
    const Case cases[] = {
        {"centre", {1, 1, 1}, {270, 480}, {0.0f, 0.0f}},
        {"top-left corner", {1, 1, 1}, {70, 380}, {-1.0f, 0.5f}},
        {"bottom-right corner", {1, 1, 1}, {470, 580}, {1.0f, -0.5f}},
        {"outside, to the right", {1, 1, 1}, {520, 480}, {1.25f, 0.0f}},
        {"half size: its corner moves in", {0.5f, 0.5f, 1}, {170, 430}, {-1.0f, 0.5f}},
    };
    card->rectTransform()->pivot = {0.5f, 0.5f};
    card->rectTransform()->anchoredPosition = {540, 960};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        card->transform().localScale = c.scale;
        auto local = image->LocalPoint(c.window);
        ASSERT_TRUE(local.has_value());
        EXPECT_NEAR(local->x, c.local.x, 1e-3f);
        EXPECT_NEAR(local->y, c.local.y, 1e-3f);
    }
}

}  // namespace
