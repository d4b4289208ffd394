// Painting into a real render target (offscreen GL ES 3): what strokes leave in the target, the
// material set-ups by paint type, and that the completion check agrees with what was drawn.
#include "GlFixture.h"

#include "engine/render/PaintCompleteChecker.h"
#include "engine/render/PaintGeometry.h"
#include "engine/render/RenderTexturePainter.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"

#include <cmath>
#include <vector>

using namespace engine;

namespace {

// At 100 pixels to a unit with pixel y running downward, pixel (0, 0) is local (-1, 0.5) and pixel
// (200, 100) is local (1, -0.5).
constexpr int kW = 200, kH = 100;  // the surface: 2 x 1 units
constexpr float kRadius = 10.0f;   // a 20 px pen at brush scale 1

std::shared_ptr<Texture> Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {r, g, b, a});
    return Texture::Create({.width = w, .height = h}, rgba.data());
}

// Projects p onto the line and clamps t, so beyond an end the distance is to that end. With a =
// (0, 0), b = (10, 0) and p = (13, 4), t is 1.3, clamped to 1, and the result is 5. The ends must
// differ, as their squared distance is the divisor.
float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::distance(p, a + ab * t);
}

// Tests go in the order MakeSurface, Stroke, Read, Alpha. Painter and checker hang on one object
// and get the same points, so the picture and the measure can be compared.
class PaintedSurfaceTest : public render_test::GlTest {
protected:
    GameObject* surface = nullptr;
    RenderTexturePainter* painter = nullptr;
    PaintCompleteChecker* checker = nullptr;
    // RGBA bytes, top row first, as of the last Read; later strokes do not show until Read is
    // called again.
    std::vector<uint8_t> pixels;

    // A blue cover the eraser takes away (the scratch card's set-up), unless the test changes it.
    void MakeSurface(PaintType type = PaintType::Scribble, bool eraser = true) {
        surface = GameObject::Create("Surface");
        painter = surface->AddComponent<RenderTexturePainter>();
        painter->paintType = type;
        painter->m_isEraser = eraser;
        painter->m_sourceTex = Solid(kW, kH, 40, 60, 220);
        painter->penTex = Solid(20, 20, 255, 255, 255);
        // The paint type, eraser flag and textures are set before this call, because Init builds
        // the materials and the first canvas from them.
        painter->Init();
        checker = surface->AddComponent<PaintCompleteChecker>();
        // The points come from the same picture, pen and brush scale the painter uses; otherwise
        // the two would measure different strokes. A 20 px pen gives a grid step of a quarter of
        // that, 5 px.
        checker->SetDataByTexture(*painter->m_sourceTex, painter->penTex.get(), painter->brushScale, 0);
    }
    // The path is in canvas pixels. drawOutside reaches the painter only; the checker is fed every
    // point either way. Ending both strokes keeps a following Stroke from being joined to this
    // one.
    void Stroke(std::initializer_list<Vec2> pixelPath, bool drawOutside = false) {
        for (Vec2 p : pixelPath) {
            const Vec2 local = paint::PixelToLocal(p, {kW, kH});
            painter->DrawingAt(local, drawOutside);
            checker->DrawingAt(local);
        }
        painter->EndDraw();
        checker->EndDraw();
    }
    // A failed ASSERT here leaves only this helper, not the test that called it.
    void Read() {
        pixels = painter->m_rt->ReadPixels();
        RenderTarget::BindWindow();
        ASSERT_EQ(pixels.size(), static_cast<size_t>(kW * kH * 4));
    }
    // There is no bounds check, so x and y must lie on the canvas. (100, 50) reads byte (50 * 200
    // + 100) * 4 + 3 = 40403.
    int Alpha(int x, int y) const { return pixels[(static_cast<size_t>(y) * kW + x) * 4 + 3]; }
    // The texel whose corner a check point marks (points sit on texel corners, rows from the bottom).
    int AlphaUnder(Vec2 local) const {
        // The texel lies right of and above its corner, hence row p.y - 1: a point at pixel (30,
        // 95) reads texel (30, 94). The halves absorb float error before the cast truncates.
        const Vec2 p = paint::LocalToPixel(local, {kW, kH});
        return Alpha(std::clamp(static_cast<int>(p.x + 0.5f), 0, kW - 1), std::clamp(static_cast<int>(p.y - 0.5f), 0, kH - 1));
    }
};

TEST_F(PaintedSurfaceTest, AStrokeRubsTheCheckPointsItErasesAndOnlyThose) {
    MakeSurface();
    // A copy, since strokes can remove points from the list that checkData holds.
    const std::vector<Vec2> all = checker->checkData->checkPoints;
    ASSERT_EQ(all.size(), 40u * 20u) << "a 5 px grid over 200 x 100";
    // A bent stroke that leaves the canvas on the right.
    const Vec2 a{30, 30}, b{120, 70}, c{260, 60};
    // (75, 50) and (190, 65) lie exactly on a-b and b-c, so the distances to those two segments
    // below cover the whole path.
    Stroke({a, {75, 50}, b, {190, 65}, c});
    Read();

    const auto& left = checker->RemainingPoints();
    int rubbed = 0, passedOver = 0;
    for (Vec2 point : all) {
        const bool kept = std::find(left.begin(), left.end(), point) != left.end();
        const Vec2 p = paint::LocalToPixel(point, {kW, kH});
        const float d = std::min(DistanceToSegment(p, a, b), DistanceToSegment(p, b, c));
        SCOPED_TRACE(::testing::Message() << "check point at pixel " << p.x << ", " << p.y << ", " << d << " px off");
        // The two checks are uneven on purpose. The checker deletes within 7.5 px of a sample
        // while the brush erases to 10 px, so a kept point near the rim may well be erased. Kept
        // points must be untouched only beyond 11.5 px, which leaves 1.5 px for edge texels.
        if (!kept) {
            ++rubbed;
            EXPECT_EQ(AlphaUnder(point), 0) << "rubbed where nothing was erased";
        } else if (d > kRadius + 1.5f) {
            EXPECT_EQ(AlphaUnder(point), 255) << "erased far from the stroke";
        }
        // Samples are 10 px apart and reach 7.5 px, so midway between two of them points up to
        // about 5.6 px off the line still go; 5 px stays inside that. The stroke's end is left out
        // because the last sample can fall short of it.
        if (d < 0.5f * kRadius && glm::distance(p, c) > kRadius) {
            ++passedOver;
            EXPECT_FALSE(kept) << "the stroke passed right over it";
        }
    }
    // Keeps the loop from passing without having tested any points under the stroke.
    EXPECT_GT(passedOver, 20);
    EXPECT_EQ(rubbed, static_cast<int>(all.size() - left.size()));
    EXPECT_NEAR(checker->Progress(), static_cast<float>(rubbed) / static_cast<float>(all.size()), 1e-6f);
}

TEST_F(PaintedSurfaceTest, StrokesThatPaintNothing) {
    struct Case {
        const char* what;
        std::vector<Vec2> path;
        bool unfocused;
    };
    const Case cases[] = {
        {"a press that does not move", {{100, 50}, {100, 50}, {100, 50}}, false},
        {"a segment ending right of the canvas", {{150, 50}, {230, 50}}, false},
        {"a segment ending above the canvas", {{100, 40}, {100, -20}}, false},
        {"any stroke while the app is not focused", {{20, 50}, {180, 50}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeSurface();
        if (c.unfocused) painter->OnApplicationFocus(false);
        // Goes to the painter directly with drawOutside left at its default, which must refuse
        // segments that end off the canvas.
        for (Vec2 p : c.path) painter->DrawingAt(paint::PixelToLocal(p, {kW, kH}));
        painter->EndDraw();
        Read();
        int erased = 0;
        // Scans the whole canvas, so a stray mark anywhere fails the case, even a partly erased
        // texel.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) erased += Alpha(x, y) != 255;
        EXPECT_EQ(erased, 0);
        // After this, painter and checker must not be used until MakeSurface sets them again.
        GameObject::DestroyImmediate(surface);
    }
    // Allowed to, the segment leaving the canvas paints up to the edge.
    MakeSurface();
    // The same path as the second case above; only the flag differs.
    Stroke({{150, 50}, {230, 50}}, true);
    Read();
    EXPECT_EQ(Alpha(199, 50), 0);
    EXPECT_EQ(Alpha(150, 50), 0);
}

TEST_F(PaintedSurfaceTest, EachPaintTypeSetsUpItsMaterialsAndFirstCanvas) {
    struct Case {
        PaintType type;
        bool eraser;
        const char* canvasShader;
        int canvasSrc, canvasDst;
        int penSrc, penDst;
        float penAlpha, penCutoff;
        int clearAlpha;  // what the target starts with
    };
    // Eraser rows start opaque so there is something to take away, and pen rows start clear. All
    // rows use a pen colour of alpha 0.5, yet only the two line types without the eraser expect it
    // in _Alpha.
    const Case cases[] = {
        {PaintType::Scribble, true, "scribble", 5, 10, 0, 10, 1.0f, 0.01f, 255},   // erase
        {PaintType::Scribble, false, "scribble", 5, 10, 5, 1, 1.0f, 0.01f, 0},     // restore (additive)
        {PaintType::DrawLine, false, "paint", 1, 10, 5, 10, 0.5f, 0.0f, 0},
        {PaintType::DrawColorfulLine, false, "paint", 1, 10, 5, 10, 0.5f, 0.0f, 0},
        {PaintType::None, false, "paint", 5, 10, 5, 10, 1.0f, 0.01f, 0},
        {PaintType::DrawLine, true, "paint", 1, 10, 0, 10, 1.0f, 0.01f, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "paint type " << static_cast<int>(c.type) << (c.eraser ? ", eraser" : ""));
        surface = GameObject::Create("Surface");
        painter = surface->AddComponent<RenderTexturePainter>();
        painter->paintType = c.type;
        painter->m_isEraser = c.eraser;
        painter->m_penColor = {1, 0, 0, 0.5f};
        painter->m_sourceTex = Solid(kW, kH, 40, 60, 220);
        painter->Init();
        const PaintMaterial& canvas = painter->m_canvasMat;
        const PaintMaterial& pen = painter->m_penMat;
        EXPECT_EQ(canvas.shader(), c.canvasShader);
        EXPECT_EQ(canvas.GetFloat("_BlendSrc"), c.canvasSrc);
        EXPECT_EQ(canvas.GetFloat("_BlendDst"), c.canvasDst);
        EXPECT_EQ(canvas.GetFloat("_CullMode"), 2.0f);
        EXPECT_EQ(pen.shader(), "paint");
        EXPECT_EQ(pen.GetFloat("_BlendSrc"), c.penSrc);
        EXPECT_EQ(pen.GetFloat("_BlendDst"), c.penDst);
        EXPECT_FLOAT_EQ(pen.GetFloat("_Alpha"), c.penAlpha);
        EXPECT_FLOAT_EQ(pen.GetFloat("_Cutoff"), c.penCutoff);
        EXPECT_EQ(pen.GetColor("_Color"), painter->m_penColor);
        // Scribble binds the source picture and the target as separate textures; the other types
        // show the target itself as the main texture.
        if (c.type == PaintType::Scribble) {
            EXPECT_EQ(canvas.GetTexture("_SourceTex"), painter->m_sourceTex.get());
            EXPECT_EQ(canvas.GetTexture("_RenderTex"), painter->m_rt->texture().get());
        } else {
            EXPECT_EQ(canvas.GetTexture("_MainTex"), painter->m_rt->texture().get());
        }
        Read();
        // No stroke has been made, so this is the canvas as Init left it.
        EXPECT_EQ(Alpha(kW / 2, kH / 2), c.clearAlpha);
        GameObject::DestroyImmediate(surface);
    }
}

TEST_F(PaintedSurfaceTest, TheScribblePenRestoresWhereItGoes) {
    MakeSurface(PaintType::Scribble, false);
    Stroke({{20, 50}, {180, 50}});
    Read();
    // The target starts at alpha 0 and the brush reaches 10 px: 5 px off the line is restored, 15
    // px off is not. The round end at x = 180 reaches 190, short of 195.
    EXPECT_EQ(Alpha(100, 50), 255);
    EXPECT_EQ(Alpha(100, 50 - 5), 255);
    EXPECT_EQ(Alpha(100, 50 + 15), 0);
    EXPECT_EQ(Alpha(195, 50), 0) << "past the round end";
}

TEST_F(PaintedSurfaceTest, StampingPutsThePenAlongTheSegment) {
    surface = GameObject::Create("Surface");
    painter = surface->AddComponent<RenderTexturePainter>();
    painter->m_isEraser = true;
    // Switches from the round vector stroke to stamping penTex, so the pen's own alpha decides
    // what is erased.
    painter->useVectorGraphic = false;
    painter->m_sourceTex = Solid(kW, kH, 40, 60, 220);
    // A pen that is opaque only in its middle 10 x 10: stamps erase a band 10 px wide.
    std::vector<uint8_t> pen(20 * 20 * 4, 255);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (x < 5 || x >= 15 || y < 5 || y >= 15) pen[(y * 20 + x) * 4 + 3] = 0;
    // Without linear filtering the edge between the opaque middle and the clear border stays
    // sharp.
    painter->penTex = Texture::Create({.width = 20, .height = 20, .linear = false}, pen.data());
    painter->Init();
    // Stroke would need a checker, which this test does not create. There is no EndDraw before
    // Read, so the segment has to be in the target as soon as the second point arrives.
    painter->DrawingAt(paint::PixelToLocal({40, 50}, {kW, kH}));
    painter->DrawingAt(paint::PixelToLocal({160, 50}, {kW, kH}));
    Read();
    EXPECT_EQ(Alpha(100, 50), 0);
    EXPECT_EQ(Alpha(100, 53), 0);
    // 8 px off the line is inside the pen's 10 px half-width but outside its opaque 5 px.
    EXPECT_EQ(Alpha(100, 58), 255) << "the pen's clear border erased";
    EXPECT_EQ(Alpha(20, 50), 255) << "before the segment";
}

TEST_F(PaintedSurfaceTest, ShowSourceStartsTheCanvasAsTheSourcePicture) {
    surface = GameObject::Create("Surface");
    painter = surface->AddComponent<RenderTexturePainter>();
    painter->paintType = PaintType::None;
    painter->isShowSource = true;
    // Alpha 200 tells a true copy of the source from a canvas merely cleared to 0 or 255. Without
    // isShowSource, this paint type starts at alpha 0.
    painter->m_sourceTex = Solid(kW, kH, 40, 60, 220, 200);
    painter->Init();
    Read();
    const uint8_t* p = &pixels[(50 * kW + 100) * 4];
    EXPECT_NEAR(p[0], 40, 1);
    EXPECT_NEAR(p[1], 60, 1);
    EXPECT_NEAR(p[2], 220, 1);
    EXPECT_NEAR(p[3], 200, 1);
}

}  // namespace
