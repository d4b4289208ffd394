// How the 3D pass looks: smoothed edges (samples or the edge filter), highlights and metal lit at
// the vertices or per pixel, shadows cast by simpler stand-in shapes onto the surfaces that take
// them, and the surface fields of materials and lights.
#include "GlFixture.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace engine;
using render_test::ColorNear;
using render_test::kHeight;
using render_test::kWidth;

namespace {

class LookTest : public render_test::CameraTest {
protected:
    // Pixels of `rows` rows from `fromRow` (the window's middle half unless told) that are neither
    // the background nor the quad's full red.
    static int InBetweenPixels(int fromRow = kHeight / 4, int rows = kHeight / 2) {
        const std::vector<uint8_t> rgba = Device::ReadPixels(0, fromRow, kWidth, rows);
        int count = 0;
        for (size_t i = 0; i < rgba.size(); i += 4)
            if (rgba[i] > 40 && rgba[i] < 215) ++count;
        return count;
    }

    // A red square turned 20 degrees, drawn without light: its edges cross the pixel grid at
    // every slant.
    void AddTurnedRedSquare() {
        auto red = Material::Create(Color(1, 0, 0, 1));
        red->lit = false;
        GameObject* square = Add("Quad", red, {0, 0, 0}, Vec3(6));
        square->transform().SetLocalEulerAngles({0, 0, 20});
    }
};

TEST_F(LookTest, EdgesOfTheWindowsCamerasAreSmoothedEitherWay) {
    AddTurnedRedSquare();

    Renderer::Settings().antialias = Antialias::None;
    Renderer::DrawFrame();
    EXPECT_EQ(Renderer::LastFrame().smoothing, Antialias::None);
    EXPECT_EQ(InBetweenPixels(), 0) << "without smoothing every pixel is either the square or the background";

    struct Case {
        Antialias mode;
        int samples;
    };
    for (const Case& c : {Case{Antialias::Multisample, 4}, Case{Antialias::EdgeFilter, 1}}) {
        SCOPED_TRACE(c.mode == Antialias::Multisample ? "multisample" : "edge filter");
        Renderer::Settings().antialias = c.mode;
        Renderer::DrawFrame();
        EXPECT_EQ(Renderer::LastFrame().smoothing, c.mode);
        EXPECT_EQ(Renderer::LastFrame().samples, c.samples);
        // The square's four edges cross the band about 2 * 480 / cos(20 deg) pixel rows: most of
        // those rows get a blended pixel.
        EXPECT_GT(InBetweenPixels(), 600);
        EXPECT_TRUE(ColorNear(PixelAt({0, 0, 0}), Color(1, 0, 0, 1))) << "the inside stays the square's own red";
        EXPECT_TRUE(ColorNear(Device::ReadPixel(3, 3), Color::Black())) << "the background stays black";
    }

    // Whatever the 3D pass did, the overlays still land pixel-exact over it.
    const int overlay = Renderer::AddOverlay([](SpriteBatch& batch) { batch.Draw({10, 10, 4, 4}, Color(0, 1, 0, 1)); });
    Renderer::DrawFrame();
    Renderer::RemoveOverlay(overlay);
    EXPECT_TRUE(ColorNear(Device::ReadPixel(10, 10), Color(0, 1, 0, 1)));
    EXPECT_TRUE(ColorNear(Device::ReadPixel(14, 14), Color::Black()));
}

// A camera that wants only a band of its rows smoothed gets the filter there and its picture as
// drawn elsewhere.
TEST_F(LookTest, TheEdgeFilterSmoothsOnlyTheRowsTheCamerasAskFor) {
    AddTurnedRedSquare();
    Renderer::Settings().antialias = Antialias::EdgeFilter;
    struct Case {
        Vec2 rows;
        bool upperSmoothed, lowerSmoothed;
    };
    for (const Case& c : {Case{{0.0f, 1.0f}, true, true}, Case{{0.5f, 1.0f}, false, true}, Case{{0.0f, 0.5f}, true, false}}) {
        SCOPED_TRACE(::testing::Message() << "rows " << c.rows.x << " to " << c.rows.y);
        camera->smoothedRows = c.rows;
        Renderer::DrawFrame();
        EXPECT_FLOAT_EQ(Renderer::LastFrame().smoothedRows, c.rows.y - c.rows.x);
        const int upper = InBetweenPixels(kHeight / 4, kHeight / 4), lower = InBetweenPixels(kHeight / 2, kHeight / 4);
        EXPECT_EQ(upper > 200, c.upperSmoothed) << upper << " blended pixels above the middle";
        EXPECT_EQ(lower > 200, c.lowerSmoothed) << lower << " blended pixels below it";
        if (!c.upperSmoothed) EXPECT_EQ(upper, 0);
        if (!c.lowerSmoothed) EXPECT_EQ(lower, 0);
        EXPECT_TRUE(ColorNear(PixelAt({0, 0, 0}), Color(1, 0, 0, 1)));
    }
}

// The edge filter blends each pixel along the edge it finds with its four side neighbours; two
// of them come from the derivatives of the pixel's 2x2 block, and the picture must be the one
// the same filter gives from the pixels themselves (worked out here from the unsmoothed frame).
TEST_F(LookTest, TheEdgeFilterBlendsEachPixelWithItsTrueNeighbours) {
    const Color colors[] = {{1, 0, 0, 1}, {0.2f, 0.9f, 0.3f, 1}, {0.3f, 0.4f, 1, 1}, {1, 0.9f, 0.2f, 1}};
    for (int i = 0; i < 4; ++i) {
        auto flat = Material::Create(colors[i]);
        flat->lit = false;
        GameObject* square = Add("Quad", flat, {-1.5f + i * 1.1f, -1.0f + i * 0.7f, -0.1f * i}, Vec3(2.5f));
        square->transform().SetLocalEulerAngles({0, 0, 13.0f + 17.0f * i});
    }
    Renderer::Settings().antialias = Antialias::None;
    Renderer::DrawFrame();
    const std::vector<uint8_t> sharp = Device::ReadPixels(0, 0, kWidth, kHeight);
    Renderer::Settings().antialias = Antialias::EdgeFilter;
    Renderer::DrawFrame();
    const std::vector<uint8_t> smoothed = Device::ReadPixels(0, 0, kWidth, kHeight);

    const auto at = [&](int x, int y) {
        const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
        return Vec3(sharp[i], sharp[i + 1], sharp[i + 2]) / 255.0f;
    };
    const auto luma = [](const Vec3& c) { return glm::dot(c, Vec3(0.299f, 0.587f, 0.114f)); };
    int blended = 0, wrong = 0;
    for (int y = 1; y < kHeight - 1; ++y)
        for (int x = 1; x < kWidth - 1; ++x) {
            const Vec3 m = at(x, y), n = at(x, y + 1), s = at(x, y - 1), e = at(x + 1, y), w = at(x - 1, y);
            const float lm = luma(m), ln = luma(n), ls = luma(s), le = luma(e), lw = luma(w);
            const float lo = std::min({lm, ln, ls, le, lw}), hi = std::max({lm, ln, ls, le, lw});
            const float down = std::abs(ln + ls - 2 * lm) + std::abs(ln - ls);
            const float across = std::abs(le + lw - 2 * lm) + std::abs(le - lw);
            const Vec3 along = down >= across ? 0.5f * (e + w) : 0.5f * (n + s);
            const Vec3 want = hi - lo < std::max(0.06f, hi * 0.15f) ? m : glm::mix(m, along, 0.5f);
            const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
            const Vec3 got = Vec3(smoothed[i], smoothed[i + 1], smoothed[i + 2]) / 255.0f;
            if (want != m) ++blended;
            const Vec3 off = glm::abs(got - want);
            if (std::max({off.x, off.y, off.z}) > 2.5f / 255.0f) ++wrong;
        }
    EXPECT_GT(blended, 1000) << "the squares' edges are blended";
    // A few pixels sit right on the contrast threshold, where rounding may tip them either way.
    EXPECT_LT(wrong, blended / 100) << wrong << " of " << blended << " blended pixels differ";
}

// Seen straight down its reflection of the light, a shiny floor is brighter than a matte one,
// and a metal one takes its colour into the highlight; with lighting off, each is its flat colour.
TEST_F(LookTest, HighlightsShineWhereTheLightMirrorsIntoTheCamera) {
    camera->transform().localPosition = {0, 6, -6};
    camera->transform().SetLocalEulerAngles({45, 0, 0});
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetLocalEulerAngles({45, 180, 0});  // toward the camera: its mirror image is at the origin
    sun->AddComponent<Light>()->shadows = false;

    auto matte = Material::Create(Color(0.5f, 0.5f, 0.8f));
    auto shiny = matte->Clone();
    shiny->specular = 1.0f;
    shiny->shininess = 16.0f;
    auto metal = shiny->Clone();
    metal->metallic = 1.0f;
    const Vec3 spots[] = {{-2.2f, 0, 0}, {0, 0, 0}, {2.2f, 0, 0}};
    Add("Plane", matte, spots[0], {2, 1, 2});
    Add("Plane", shiny, spots[1], {2, 1, 2});
    Add("Plane", metal, spots[2], {2, 1, 2});

    Renderer::DrawFrame();
    const Color m = PixelAt(spots[0]), s = PixelAt(spots[1]), t = PixelAt(spots[2]);
    EXPECT_GT(s.r, m.r + 0.15f) << "shiny " << s.r << " against matte " << m.r;
    EXPECT_GT(t.b - t.r, s.b - s.r) << "the metal's highlight is tinted by its blue";

    Renderer::Settings().lighting = false;
    Renderer::DrawFrame();
    for (const Vec3& p : spots) EXPECT_TRUE(ColorNear(PixelAt(p), Color(0.5f, 0.5f, 0.8f)));
}

// Lit at its four corners, a large plane misses a tight highlight in its middle; lit per pixel,
// it shows it.
TEST_F(LookTest, ALargeShinySurfaceLitPerPixelKeepsTheHighlightBetweenItsVertices) {
    camera->transform().localPosition = {0, 6, -6};
    camera->transform().SetLocalEulerAngles({45, 0, 0});
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetLocalEulerAngles({45, 180, 0});  // its mirror image is at the origin
    sun->AddComponent<Light>()->shadows = false;
    auto chrome = Material::Create(Color(0.5f, 0.5f, 0.8f));
    chrome->specular = 1.0f;
    chrome->shininess = 64.0f;
    Add("Plane", chrome, {0, 0, 0}, {8, 1, 8});

    Renderer::DrawFrame();
    const Color atVertices = PixelAt({0, 0, 0});
    chrome->lightPerPixel = true;
    Renderer::DrawFrame();
    const Color perPixel = PixelAt({0, 0, 0});
    EXPECT_GT(perPixel.r, atVertices.r + 0.3f) << "per pixel " << perPixel.r << ", at the vertices " << atVertices.r;
}

// The shadow map draws a mesh's stand-in shape, not the mesh: a thin box whose stand-in is a wide
// disc shades the floor well beyond its own footprint.
TEST_F(LookTest, AShadowProxyCastsInPlaceOfItsMesh) {
    camera->transform().localPosition = {0, 8, -6};
    camera->transform().SetLocalEulerAngles({50, 0, 0});
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetLocalEulerAngles({90, 0, 0});  // straight down
    sun->AddComponent<Light>()->shadowStrength = 1.0f;
    auto floor = Material::Create(Color(0.7f, 0.7f, 0.7f));
    Add("Plane", floor, {0, 0, 0}, {12, 1, 12});

    auto stick = Mesh::Create(Mesh::BoxData({0.2f, 0.2f, 0.2f}), "Stick");
    stick->shadowProxy = Mesh::Create(Mesh::DiscData(1.5f, 0.0f, 16), "StickShadow");
    GameObject* caster = GameObject::Create("Caster");
    caster->transform().localPosition = {0, 1, 0};
    caster->AddComponent<MeshRenderer>(stick, Material::Create(Color(1, 0, 0)));

    Renderer::DrawFrame();
    const Color underDisc = PixelAt({1.0f, 0, 0}), open = PixelAt({3.0f, 0, 0});
    EXPECT_LT(underDisc.r, open.r - 0.15f) << "under the stand-in " << underDisc.r << ", in the open " << open.r;
    EXPECT_EQ(Renderer::LastFrame().shadowDrawCalls, 2);  // the floor and the stand-in

    // Lit per pixel, the floor takes the same shadow.
    floor->lightPerPixel = true;
    Renderer::DrawFrame();
    EXPECT_LT(PixelAt({1.0f, 0, 0}).r, PixelAt({3.0f, 0, 0}).r - 0.15f);

    // A floor that takes no shadows is lit alike under the caster and in the open, either way.
    floor->receivesShadows = false;
    for (bool perPixel : {true, false}) {
        SCOPED_TRACE(perPixel ? "per pixel" : "at the vertices");
        floor->lightPerPixel = perPixel;
        Renderer::DrawFrame();
        EXPECT_TRUE(ColorNear(PixelAt({1.0f, 0, 0}), PixelAt({3.0f, 0, 0})));
    }
}

TEST(LookFields, SurfaceAndShadowFieldsReadFromPrefabsAndBadOnesAreLogged) {
    auto shiny = Material::FromJson(nlohmann::json::parse(R"({"color": "#C0C0C0", "specular": 0.8,
        "shininess": 64, "metallic": 0.5, "lightPerPixel": true, "receivesShadows": false})"));
    EXPECT_FLOAT_EQ(shiny->specular, 0.8f);
    EXPECT_FLOAT_EQ(shiny->shininess, 64.0f);
    EXPECT_FLOAT_EQ(shiny->metallic, 0.5f);
    EXPECT_TRUE(shiny->lightPerPixel);
    EXPECT_FALSE(shiny->receivesShadows);
    auto copied = Material::FromJson(shiny->ToJson());
    EXPECT_EQ(copied->metallic, 0.5f) << "the fields survive a round trip";
    EXPECT_TRUE(copied->lightPerPixel);
    EXPECT_FALSE(copied->receivesShadows);
    EXPECT_FALSE(Material::Create()->lightPerPixel) << "lit at the vertices unless asked";
    EXPECT_TRUE(Material::Create()->receivesShadows);

    LogCapture logs;
    auto bad = Material::FromJson(nlohmann::json::parse(R"({"metallic": 2, "shininess": "high"})"));
    EXPECT_FLOAT_EQ(bad->metallic, 0.0f);
    EXPECT_FLOAT_EQ(bad->shininess, 32.0f);
    EXPECT_TRUE(logs.Contains("metallic"));
    EXPECT_TRUE(logs.Contains("shininess"));

    Light light;
    light.Load(nlohmann::json::parse(R"({"shadowSoftness": 2, "shadowCenter": [0, 1, 0],
        "shadowHalfSize": [3, 2, 4]})"));
    nlohmann::json saved;
    light.Save(saved);
    Light copy;
    copy.Load(saved);
    EXPECT_FLOAT_EQ(copy.shadowSoftness, 2.0f);
    EXPECT_EQ(copy.shadowCenter, Vec3(0, 1, 0));
    EXPECT_EQ(copy.shadowHalfSize, Vec3(3, 2, 4));
}

}  // namespace
