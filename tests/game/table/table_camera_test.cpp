// The table framed for every screen shape: a camera placed as TableCamera solves shows the slot
// machine's top under the top bar, the front edge above the lamp row, the lamp row above the
// bottom bar, and both walls inside the width. Checked through the engine's own projection.
#include "game/table/TableCamera.h"

#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

struct Shape {
    const char* name;
    int width, height;
    float topPixels, bottomPixels;  // the bars, notch included
};

}  // namespace

TEST(TableCameraFrame, EveryShapeShowsTheWholeTableBetweenTheBars) {
    engine::Scene::Reset();
    const Shape shapes[] = {{"9:16", 540, 960, 75, 160},
                            {"9:16 full HD", 1080, 1920, 150, 320},
                            {"9:19.5 with a notch", 1080, 2340, 240, 320},
                            {"3:4", 768, 1024, 80, 171},
                            {"9:21", 1080, 2520, 150, 320}};
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        engine::Window::SetVirtualSize(s.width, s.height);
        const TableFrame f = TableCamera::Solve(s.width, s.height, s.topPixels, s.bottomPixels);
        ASSERT_TRUE(f.fits);
        EXPECT_LE(f.widest, 0.97f);
        EXPECT_GE(f.slotTop * s.height, s.topPixels) << "the slot machine's mark is under the top bar";
        EXPECT_LT(f.frontEdge, f.lampRow - f.lampHeight * 0.5f) << "the table ends above the lamps";
        EXPECT_LE((f.lampRow + f.lampHeight * 0.5f) * s.height, s.height - s.bottomPixels) << "lamps over the bar";

        engine::GameObject* o = engine::GameObject::Create("Camera");
        o->transform().localPosition = f.position;
        o->transform().SetLocalEulerAngles({f.pitch, 0, 0});
        auto* camera = o->AddComponent<engine::Camera>();
        camera->fieldOfView = f.fieldOfView;
        const engine::Vec3 slotTop = camera->WorldToScreenPoint({0.0f, 3.9f, 2.7f});
        const engine::Vec3 front = camera->WorldToScreenPoint({0.0f, 0.0f, -3.12f});
        EXPECT_NEAR(slotTop.y / s.height, f.slotTop, 0.01f);
        EXPECT_NEAR(front.y / s.height, f.frontEdge, 0.01f);
        for (const engine::Vec3& corner : {engine::Vec3{-2.75f, 0.0f, -3.12f}, engine::Vec3{2.75f, 0.0f, -3.12f},
                                           engine::Vec3{-1.8f, 3.9f, 2.7f}, engine::Vec3{2.7f, 2.0f, 2.7f}}) {
            const engine::Vec3 p = camera->WorldToScreenPoint(corner);
            EXPECT_GT(p.x, 0.0f) << corner.x << "," << corner.y << "," << corner.z;
            EXPECT_LT(p.x, static_cast<float>(s.width));
            EXPECT_GT(p.z, 0.0f) << "in front of the camera";
        }
        engine::Scene::Reset();
    }
    engine::Window::SetVirtualSize(540, 960);
}
