// Drawing the scene: cameras, mesh renderers, instancing, shadows, overlays.
#include "GlFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/GameObject.h"

#include <filesystem>
#include <unistd.h>

using namespace engine;
using render_test::ColorNear;
using render_test::kHeight;
using render_test::kWidth;

namespace {

const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kBackground{0.1f, 0.2f, 0.3f, 1.0f};

class SceneDrawTest : public render_test::CameraTest {
protected:
    void SetUp() override {
        render_test::CameraTest::SetUp();
        if (HasFatalFailure()) return;
        camera->backgroundColor = kBackground;
    }

    static std::shared_ptr<Material> Unlit(const Color& c) {
        auto m = Material::Create(c);
        m->lit = false;
        return m;
    }

    void LookDownFrom(Vec3 position, float pitch) {
        camera->transform().localPosition = position;
        camera->transform().SetLocalEulerAngles({pitch, 0, 0});
    }
};

TEST_F(SceneDrawTest, FacesTowardTheCameraDrawAndFacesAwayAreCulled) {
    Add("Quad", Unlit(kRed), {0, 0, 0}, Vec3(4));  // the quad faces -Z, toward the camera
    GameObject* away = Add("Quad", Unlit(kBlue), {3, 0, 0}, Vec3(2));
    away->transform().SetLocalEulerAngles({0, 180, 0});
    Renderer::DrawFrame();
    EXPECT_TRUE(ColorNear(Device::ReadPixel(kWidth / 2, kHeight / 2), kRed));
    EXPECT_TRUE(ColorNear(PixelAt({3, 0, 0}), kBackground));
    EXPECT_TRUE(ColorNear(Device::ReadPixel(5, 5), kBackground));
}

// The same scene into the window and into a render target: right is +X, up is +Y in both.
TEST_F(SceneDrawTest, PictureIsUprightInTheWindowAndInARenderTarget) {
    Add("Box", Unlit(kRed), {2, 3, 0});
    Add("Box", Unlit(kBlue), {-2, -3, 0});
    auto target = RenderTarget::Create({.width = kWidth, .height = kHeight});
    ASSERT_TRUE(target);
    for (RenderTarget* rt : {static_cast<RenderTarget*>(nullptr), target.get()}) {
        SCOPED_TRACE(rt ? "render target" : "window");
        camera->targetTexture = rt;
        Renderer::DrawFrame();
        if (rt) {
            ASSERT_TRUE(rt->Bind());
        }
        else RenderTarget::BindWindow();
        const Vec3 red = camera->WorldToScreenPoint({2, 3, 0});
        const Vec3 blue = camera->WorldToScreenPoint({-2, -3, 0});
        EXPECT_GT(red.x, kWidth / 2.0f);
        EXPECT_LT(red.y, kHeight / 2.0f);
        EXPECT_NEAR(red.z, 10.0f, 1e-3f);
        EXPECT_TRUE(ColorNear(Device::ReadPixel(static_cast<int>(red.x), static_cast<int>(red.y)), kRed));
        EXPECT_TRUE(ColorNear(Device::ReadPixel(static_cast<int>(blue.x), static_cast<int>(blue.y)), kBlue));
        EXPECT_TRUE(ColorNear(Device::ReadPixel(kWidth / 2, kHeight / 2), kBackground));
    }
}

TEST_F(SceneDrawTest, CoinsOfOneKindCostOneDrawCallPerPass) {
    auto coin = Mesh::Create(Mesh::CylinderData({.radius = 0.3f, .height = 0.1f}), "TestCoin");
    auto gold = Material::Create(Color(1, 0.8f, 0.2f)), cash = Material::Create(Color(0.3f, 0.9f, 0.4f));
    std::vector<GameObject*> coins;
    for (int i = 0; i < 50; ++i) {
        GameObject* o = GameObject::Create("Coin");
        o->transform().localPosition = {-3.0f + 0.6f * (i % 10), -2.0f + 0.8f * (i / 10), 0};
        o->AddComponent<MeshRenderer>(coin, i < 30 ? gold : cash);
        coins.push_back(o);
    }
    struct Case {
        bool instancing, shadows;
        int meshCalls, shadowCalls;
    };
    // The shadow map takes shapes only, so both kinds go into it in one call.
    for (const Case& c : {Case{true, false, 2, 0}, Case{true, true, 2, 1}, Case{false, false, 50, 0}}) {
        SCOPED_TRACE(::testing::Message() << "instancing " << c.instancing << ", shadows " << c.shadows);
        Renderer::Settings().instancing = c.instancing;
        Renderer::Settings().shadows = c.shadows;
        Renderer::DrawFrame();
        EXPECT_EQ(Renderer::LastFrame().meshDrawCalls, c.meshCalls);
        EXPECT_EQ(Renderer::LastFrame().shadowDrawCalls, c.shadowCalls);
        EXPECT_EQ(Renderer::LastFrame().instances, 50);
    }

    // A coin with a look of its own leaves its kind's call; a hidden one is not drawn at all.
    Renderer::Settings() = {};
    coins[0]->GetComponent<MeshRenderer>()->MaterialInstance().color = kRed;
    coins[1]->SetActive(false);
    Renderer::DrawFrame();
    EXPECT_EQ(Renderer::LastFrame().meshDrawCalls, 3);
    EXPECT_EQ(Renderer::LastFrame().instances, 49);
    EXPECT_EQ(gold->color, Color(1, 0.8f, 0.2f));  // the shared material is untouched
    EXPECT_TRUE(ColorNear(PixelAt(coins[0]->transform().position()), kRed, 0.35f));
}

// The stand-in here is twice the size, so the picture shows which of the two was drawn: a point
// half a unit right of a quad's centre lies outside the unit quad and inside the stand-in.
TEST_F(SceneDrawTest, AGroupSmallOnScreenDrawsItsLowDetailStandInAndOneLargeInstanceKeepsTheWholeGroupFull) {
    auto quad = Mesh::Create(Mesh::QuadData(1.0f, 1.0f), "TestQuad");
    quad->lowDetail = Mesh::Create(Mesh::QuadData(2.0f, 2.0f), "TestQuadStandIn");
    // From 10 units, a unit quad's bounds (radius 0.71) span 0.71 / 10 of the view's half-height.
    const float onScreenFar = 0.7071f * kHeight / (2.0f * std::tan(glm::radians(camera->fieldOfView) * 0.5f)) / 10.0f;
    std::vector<GameObject*> quads;
    const auto red = Unlit(kRed);
    for (float x : {-2.0f, 2.0f}) {
        GameObject* o = GameObject::Create("Quad");
        o->transform().localPosition = {x, 0, 0};
        o->AddComponent<MeshRenderer>(quad, red);
        quads.push_back(o);
    }
    struct Case {
        const char* what;
        float threshold;
        float nearZ;  // where the right-hand quad stands (the camera is at z = -10)
        bool standIn;
    };
    for (const Case& c : {Case{"larger than the threshold", onScreenFar * 0.9f, 0.0f, false},
                          Case{"all smaller", onScreenFar * 1.1f, 0.0f, true},
                          Case{"one of them near the camera", onScreenFar * 1.1f, -5.0f, false}}) {
        SCOPED_TRACE(c.what);
        quad->lowDetailBelowPixels = c.threshold;
        quads[1]->transform().localPosition.z = c.nearZ;
        Renderer::DrawFrame();
        EXPECT_EQ(Renderer::LastFrame().meshDrawCalls, 1);  // the group stays one call
        EXPECT_TRUE(ColorNear(PixelAt({-2.0f, 0, 0}), kRed));
        EXPECT_TRUE(ColorNear(PixelAt({-1.25f, 0, 0}), c.standIn ? kRed : kBackground));
    }
}

TEST_F(SceneDrawTest, ABoxShadowsThePlaneUnderIt) {
    LookDownFrom({0, 6, -6}, 45);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetLocalEulerAngles({90, 0, 0});  // shining straight down
    sun->AddComponent<Light>();
    Add("Plane", Material::Create(Color(0.6f, 0.6f, 0.6f)), {0, 0, 0}, {10, 1, 10});
    Add("Box", Material::Create(kRed), {0, 1.5f, 0});

    Renderer::DrawFrame();
    const Color shaded = PixelAt({0, 0, 0.4f}), open = PixelAt({2, 0, 0.4f});
    EXPECT_LT(shaded.r, open.r - 0.1f) << "under the box " << shaded.r << ", in the open " << open.r;
    EXPECT_NEAR(shaded.r, shaded.b, 0.02f);  // the plane's grey, not the red box seen through it

    Renderer::Settings().shadows = false;
    Renderer::DrawFrame();
    EXPECT_TRUE(ColorNear(PixelAt({0, 0, 0.4f}), PixelAt({2, 0, 0.4f})));
}

TEST_F(SceneDrawTest, TextureOffsetScrollsTheMainTexture) {
    LookDownFrom({0, 10, 0}, 90);  // top-down: +X right, +Z up the screen
    const uint8_t texels[] = {255, 0, 0, 255, 0, 0, 255, 255};  // 2 x 1: red | blue
    auto material = Unlit(Color::White());
    material->mainTexture = Texture::Create({.width = 2, .height = 1, .linear = false, .repeat = true}, texels);
    Add("Plane", material, {0, 0, 0}, {4, 1, 4});

    Renderer::DrawFrame();
    EXPECT_TRUE(ColorNear(PixelAt({-1, 0, 0}), kRed));
    EXPECT_TRUE(ColorNear(PixelAt({1, 0, 0}), kBlue));
    material->mainTextureOffset = {0.5f, 0.0f};
    Renderer::DrawFrame();
    EXPECT_TRUE(ColorNear(PixelAt({-1, 0, 0}), kBlue));
    EXPECT_TRUE(ColorNear(PixelAt({1, 0, 0}), kRed));
}

TEST_F(SceneDrawTest, CamerasDrawByDepthAndOverlaysGoOnTop) {
    Add("Box", Unlit(kRed), {0, 0, 0}, Vec3(2));
    GameObject* second = GameObject::Create("Second");
    second->transform().localPosition = {0, 0, -10};
    auto* top = second->AddComponent<Camera>();
    top->depth = 1;
    top->clearFlags = CameraClear::DepthOnly;
    top->cullingMask = 1u << 3;  // only layer 3
    GameObject* front = Add("Box", Unlit(kBlue), {0, 0, 5}, Vec3(0.5f));  // behind the red box
    front->SetLayer(3);
    camera->cullingMask = ~(1u << 3);

    int overlayRuns = 0;
    const int id = Renderer::AddOverlay([&](SpriteBatch& batch) {
        ++overlayRuns;
        batch.Draw({0, 0, 20, 20}, Color(0, 1, 0, 1));
    });
    Renderer::DrawFrame();
    // The second camera cleared depth only, so its box shows over the first camera's.
    EXPECT_TRUE(ColorNear(Device::ReadPixel(kWidth / 2, kHeight / 2), kBlue));
    EXPECT_TRUE(ColorNear(PixelAt({0.8f, 0.8f, -1}), kRed));
    EXPECT_TRUE(ColorNear(Device::ReadPixel(10, 10), Color(0, 1, 0, 1)));
    EXPECT_EQ(Renderer::LastFrame().cameras, 2);
    EXPECT_EQ(Renderer::LastFrame().overlayDrawCalls, 1);

    Renderer::RemoveOverlay(id);
    Renderer::DrawFrame();
    EXPECT_EQ(overlayRuns, 1);
    EXPECT_TRUE(ColorNear(Device::ReadPixel(10, 10), kBackground));
}

TEST_F(SceneDrawTest, RequestedScreenshotIsWrittenAtTheEndOfTheFrame) {
    Renderer::AddOverlay([](SpriteBatch& batch) { batch.Draw({0, 0, 10, 10}, kRed); });
    const auto dir = std::filesystem::temp_directory_path() / ("render_shot_" + std::to_string(::getpid()));
    Renderer::RequestScreenshot(dir / "shot.png");
    Renderer::DrawFrame();
    const Image image = Screenshot::ReadPng(dir / "shot.png");
    std::filesystem::remove_all(dir);
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    EXPECT_EQ(image.rgba[0], 255);  // top-left pixel: the overlay's red
    EXPECT_EQ(image.rgba[1], 0);
    const size_t mid = (static_cast<size_t>(kHeight / 2) * kWidth + kWidth / 2) * 4;
    EXPECT_NEAR(image.rgba[mid + 2], 0.3f * 255, 2);  // the camera's background
}

}  // namespace
