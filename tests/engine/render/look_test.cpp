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

using namespace engine;
using render_test::ColorNear;
using render_test::kHeight;
using render_test::kWidth;

namespace {

class LookTest : public render_test::CameraTest {
protected:
    // Pixels of the window's middle that are neither the background nor the quad's full red.
    static int InBetweenPixels() {
        const std::vector<uint8_t> rgba = Device::ReadPixels(0, kHeight / 4, kWidth, kHeight / 2);
        int count = 0;
        for (size_t i = 0; i < rgba.size(); i += 4)
            if (rgba[i] > 40 && rgba[i] < 215) ++count;
        return count;
    }
};

// A red square turned 20 degrees: its edges cross the pixel grid at every slant.
TEST_F(LookTest, EdgesOfTheWindowsCamerasAreSmoothedEitherWay) {
    auto red = Material::Create(Color(1, 0, 0, 1));
    red->lit = false;
    GameObject* square = Add("Quad", red, {0, 0, 0}, Vec3(6));
    square->transform().SetLocalEulerAngles({0, 0, 20});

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
