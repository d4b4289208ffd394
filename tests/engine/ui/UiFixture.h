#pragma once
// A canvas on a virtual 540 x 960 screen (no GL) and helpers that build UI objects and run
// frames of input routing and updates, as the engine's loop does.
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiInput.h"

#include <gtest/gtest.h>

#include <string>

namespace ui_test {

using namespace engine;
using namespace engine::ui;

constexpr int kScreenW = 540;
constexpr int kScreenH = 960;

// A rectangle with anchors meeting in a point: `center` and `size` in canvas units within the parent.
inline GameObject* Box(GameObject* parent, const std::string& name, Vec2 center, Vec2 size) {
    GameObject* o = GameObject::Create(name, parent);
    RectTransform& rt = o->AddRectTransform();
    rt.anchorMin = rt.anchorMax = {0.0f, 0.0f};
    rt.anchoredPosition = center;
    rt.sizeDelta = size;
    return o;
}

// A box with a plain-colour image that the pointer stops on.
inline GameObject* Panel(GameObject* parent, const std::string& name, Vec2 center, Vec2 size,
                         Color color = Color::White()) {
    GameObject* o = Box(parent, name, center, size);
    o->AddComponent<Image>()->color = color;
    return o;
}

class UiTest : public ::testing::Test {
protected:
    GameObject* root = nullptr;
    Canvas* canvas = nullptr;

    void SetUp() override {
        Scene::Reset();
        Input::Reset();
        UiInput::Reset();
        Canvas::SetSafeAreaTop(0);
        Window::SetVirtualSize(kScreenW, kScreenH);
        root = GameObject::Create("Canvas");
        canvas = root->AddComponent<Canvas>();
    }
    void TearDown() override {
        Scene::Reset();
        Input::Reset();
        UiInput::Reset();
        Canvas::SetSafeAreaTop(0);
        Window::SetVirtualSize(kScreenW, kScreenH);
    }

    // One frame: input, routing, updates.
    void Frame() {
        Input::BeginFrame();
        UiInput::Process();
        Scene::RunUpdate();
        Scene::RunLateUpdate();
    }
    // A tap at a canvas point (units of the reference canvas), then the two frames it takes.
    void TapCanvas(Vec2 p) {
        const Vec2 px = canvas->CanvasToScreen(p);
        UiInput::SimulateTap({px.x / kScreenW, px.y / kScreenH});
        Frame();
        Frame();
    }
    Vec2 Normalised(Vec2 canvasPoint) const {
        const Vec2 px = canvas->CanvasToScreen(canvasPoint);
        return {px.x / kScreenW, px.y / kScreenH};
    }
};

inline ::testing::AssertionResult RectNear(const Rect& a, const Rect& b, float tol = 0.01f) {
    if (std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol && std::abs(a.width - b.width) <= tol &&
        std::abs(a.height - b.height) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got {" << a.x << ", " << a.y << ", " << a.width << ", " << a.height
                                         << "}, want {" << b.x << ", " << b.y << ", " << b.width << ", " << b.height
                                         << "}";
}

}  // namespace ui_test
