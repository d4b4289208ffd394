#pragma once
// An offscreen window with a GL ES 3 context for the rendering tests. No context is a failure,
// not a skip: CI draws through Mesa with no display, and that path must keep working.
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Device.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace render_test {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

class GlTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene::Reset();
        engine::WindowDef def;
        def.offscreen = true;
        ASSERT_TRUE(engine::Window::Open(def))
            << "no offscreen GL ES 3.0 context (SDL offscreen driver, then surfaceless EGL): "
            << engine::Window::LastError();
        ASSERT_TRUE(engine::Renderer::Init()) << "the renderer did not start on this context";
        engine::Renderer::Settings() = {};
        engine::RenderTarget::BindWindow();
    }
    void TearDown() override {
        engine::Scene::Reset();
        engine::Renderer::Shutdown();
        engine::Window::Close();
    }
};

// A camera at z -10 looking along +Z at the origin, over a black background.
class CameraTest : public GlTest {
protected:
    engine::Camera* camera = nullptr;

    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure()) return;
        engine::GameObject* cam = engine::GameObject::Create("Camera");
        cam->transform().localPosition = {0, 0, -10};
        camera = cam->AddComponent<engine::Camera>();
        camera->backgroundColor = engine::Color::Black();
    }

    static engine::GameObject* Add(const char* mesh, std::shared_ptr<engine::Material> material,
                                   engine::Vec3 position, engine::Vec3 scale = engine::Vec3(1)) {
        engine::GameObject* o = engine::GameObject::Create(mesh);
        o->transform().localPosition = position;
        o->transform().localScale = scale;
        o->AddComponent<engine::MeshRenderer>(engine::Mesh::Find(mesh), std::move(material));
        return o;
    }

    // The window's pixel under a world point.
    engine::Color PixelAt(const engine::Vec3& world) {
        const engine::Vec3 p = camera->WorldToScreenPoint(world);
        return engine::Device::ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

// Channels in 0..255 within `tolerance`.
inline ::testing::AssertionResult ColorNear(const engine::Color& actual, const engine::Color& expected,
                                            float tolerance = 2.5f / 255.0f) {
    const float d[] = {actual.r - expected.r, actual.g - expected.g, actual.b - expected.b, actual.a - expected.a};
    for (float v : d)
        if (v > tolerance || v < -tolerance)
            return ::testing::AssertionFailure()
                   << "got (" << actual.r * 255 << ", " << actual.g * 255 << ", " << actual.b * 255 << ", "
                   << actual.a * 255 << "), want (" << expected.r * 255 << ", " << expected.g * 255 << ", "
                   << expected.b * 255 << ", " << expected.a * 255 << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace render_test
