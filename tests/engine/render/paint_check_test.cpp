// The completion check of a painted surface, with no GL: check points go as a stroke passes over
// them, and only then; progress is removed / total; focus loss stops the measure.
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/PaintCompleteChecker.h"
#include "engine/render/PaintGeometry.h"
#include "engine/render/RenderTexturePainter.h"
#include "engine/render/ScribbleCheckData.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// A surface with a 20 x 20 pixel pen at brush scale 1: strokes of radius 10 px = 0.1 units;
// the check samples every 0.1 units and deletes points within 0.075 units of a sample.
class PaintCheckTest : public ::testing::Test {
protected:
    GameObject* surface = nullptr;
    RenderTexturePainter* painter = nullptr;
    PaintCompleteChecker* checker = nullptr;

    void SetUp() override {
        Scene::Reset();
        surface = GameObject::Create("Surface");
        painter = surface->AddComponent<RenderTexturePainter>();
        painter->penTex = Texture::Create({.width = 20, .height = 20});
        checker = surface->AddComponent<PaintCompleteChecker>();
    }
    void TearDown() override { Scene::Reset(); }

    void Use(std::vector<Vec2> points) {
        auto data = std::make_shared<ScribbleCheckData>();
        data->checkPoints = std::move(points);
        checker->checkData = data;
        checker->Reset();
    }
    // A row of n points 0.01 units apart along y = 0, from x = 0.
    static std::vector<Vec2> Row(int n) {
        std::vector<Vec2> row;
        for (int i = 0; i < n; ++i) row.push_back({0.01f * i, 0.0f});
        return row;
    }
    void Stroke(std::initializer_list<Vec2> points) {
        for (Vec2 p : points) checker->DrawingAt(p);
        checker->EndDraw();
    }
};

TEST_F(PaintCheckTest, HalfOfTwoHundredPointsRubbedIsProgressOneHalf) {
    Use(Row(200));  // x = 0.00 .. 1.99
    EXPECT_FLOAT_EQ(checker->Progress(), 0.0f);
    // Samples at x = -0.5, -0.4, ..., 0.9 rub every point below x = 0.975; the 0.9 sample is the
    // last one before the stroke's end at 0.925, so points up to 0.974 go and 0.98 stays.
    Stroke({{-0.5f, 0.0f}, {0.925f, 0.0f}});
    const auto& left = checker->RemainingPoints();
    ASSERT_FALSE(left.empty());
    EXPECT_NEAR(left.front().x, 0.98f, 1e-4f) << "the first point the stroke did not reach";
    EXPECT_EQ(static_cast<int>(left.size()), 102);
    Stroke({{0.92f, 0.0f}, {0.93f, 0.0f}});  // one sample at 0.92: two more points, 0.98 and 0.99
    EXPECT_EQ(static_cast<int>(checker->RemainingPoints().size()), 100);
    EXPECT_FLOAT_EQ(checker->Progress(), 0.5f);
}

TEST_F(PaintCheckTest, APressThatDoesNotMoveRubsNothing) {
    Use(Row(50));
    for (int frame = 0; frame < 30; ++frame) checker->DrawingAt({0.2f, 0.0f});
    checker->EndDraw();
    EXPECT_EQ(static_cast<int>(checker->RemainingPoints().size()), 50);
    EXPECT_FLOAT_EQ(checker->Progress(), 0.0f);
}

TEST_F(PaintCheckTest, AStrokeRubsOnlyThePointsItPasses) {
    // A grid over a 2 x 1 unit surface, every 0.05 units; a stroke that leaves it on the right.
    std::vector<Vec2> grid;
    for (float x = -1.0f; x <= 1.0f + 1e-4f; x += 0.05f)
        for (float y = -0.5f; y <= 0.5f + 1e-4f; y += 0.05f) grid.push_back({x, y});
    Use(grid);
    const Vec2 from{-0.6f, 0.2f}, to{1.8f, 0.2f};
    Stroke({from, {0.3f, 0.2f}, {1.2f, 0.2f}, to});
    const auto& left = checker->RemainingPoints();
    for (Vec2 p : grid) {
        const bool kept = std::find(left.begin(), left.end(), p) != left.end();
        const float off = std::abs(p.y - 0.2f);
        SCOPED_TRACE(::testing::Message() << "point " << p.x << ", " << p.y);
        if (off >= 0.075f || p.x < from.x - 0.075f) {
            EXPECT_TRUE(kept) << "rubbed though the stroke passed it by";
        } else if (off < 0.05f && p.x > from.x + 0.05f) {
            EXPECT_FALSE(kept) << "passed over and kept";
        }
    }
    EXPECT_GT(checker->Progress(), 0.0f);
}

TEST_F(PaintCheckTest, LosingFocusStopsTheMeasureAndEndsTheStroke) {
    Use(Row(200));
    checker->DrawingAt({0.0f, 0.0f});
    checker->DrawingAt({0.5f, 0.0f});
    const size_t afterFirst = checker->RemainingPoints().size();
    checker->OnApplicationFocus(false);
    checker->DrawingAt({1.0f, 0.0f});
    checker->DrawingAt({1.5f, 0.0f});
    EXPECT_EQ(checker->RemainingPoints().size(), afterFirst) << "measured while away";
    checker->OnApplicationFocus(true);
    // The stroke starts anew where the pointer is: the stretch crossed while away stays unrubbed.
    checker->DrawingAt({1.5f, 0.0f});
    checker->DrawingAt({1.9f, 0.0f});
    const auto& left = checker->RemainingPoints();
    auto kept = [&](float x) {
        return std::find_if(left.begin(), left.end(), [x](Vec2 p) { return std::abs(p.x - x) < 1e-4f; }) != left.end();
    };
    EXPECT_TRUE(kept(1.0f));
    EXPECT_FALSE(kept(1.6f));
}

TEST_F(PaintCheckTest, ACopyOfTheCheckDataLeavesTheSharedListWhole) {
    auto shared = std::make_shared<ScribbleCheckData>();
    shared->checkPoints = Row(100);
    for (bool copy : {true, false}) {
        SCOPED_TRACE(copy ? "canResetData" : "shared list");
        checker->canResetData = copy;
        checker->checkData = shared;
        checker->Reset();
        Stroke({{-0.2f, 0.0f}, {0.7f, 0.0f}});
        EXPECT_GT(checker->Progress(), 0.5f);
        EXPECT_EQ(shared->checkPoints.size(), copy ? 100u : checker->RemainingPoints().size());
    }
    // A later surface on the consumed list starts with what is left of it.
    checker->canResetData = true;
    checker->Reset();
    EXPECT_FLOAT_EQ(checker->Progress(), 0.0f);
    EXPECT_LT(checker->RemainingPoints().size(), 100u);
}

TEST(ScribbleCheckData, PointsFromAPictureFollowItsAlphaOnAQuarterPenGrid) {
    // 8 x 4 picture, opaque except its left column; pen 8 x 8 at scale 1 -> grid 2 x 2.
    std::vector<uint8_t> rgba(8 * 4 * 4, 255);
    for (int row = 0; row < 4; ++row) rgba[(row * 8 + 0) * 4 + 3] = 0;
    auto picture = Texture::Create({.width = 8, .height = 4}, rgba.data());
    auto data = ScribbleCheckData::FromTexture(*picture, {8.0f, 8.0f}, 1.0f, 0);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->gridSize, Vec2(2.0f, 2.0f));
    // Grid columns 0, 2, 4, 6 (0 is transparent) and rows 0, 2 from the bottom.
    const std::vector<Vec2> expected{{-0.02f, -0.02f}, {0.0f, -0.02f}, {0.02f, -0.02f},
                                     {-0.02f, 0.0f},   {0.0f, 0.0f},   {0.02f, 0.0f}};
    ASSERT_EQ(data->checkPoints.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(data->checkPoints[i].x, expected[i].x, 1e-6f) << i;
        EXPECT_NEAR(data->checkPoints[i].y, expected[i].y, 1e-6f) << i;
    }
    auto again = ScribbleCheckData::Parse(data->ToJson(), "round trip");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->gridSize, data->gridSize);
    EXPECT_EQ(again->checkPoints, data->checkPoints);
}

TEST(ScribbleCheckData, MalformedAssetsAreRefused) {
    for (const char* text : {"", "[]", R"({"gridSize": [1, 1]})", R"({"gridSize": [1], "checkPoints": []})",
                             R"({"gridSize": [1, 1], "checkPoints": [[0, 0], [1]]})"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ScribbleCheckData::Parse(text, "test"), nullptr);
    }
}

TEST(PaintGeometry, LocalPlaneAndCanvasPixelsMeetAtTheCentreAndCorners) {
    const Vec2 size{400.0f, 200.0f};  // 4 x 2 units
    struct Case {
        Vec2 local, pixel;
    };
    for (const Case& c : {Case{{0, 0}, {200, 100}}, Case{{-2, 1}, {0, 0}}, Case{{2, -1}, {400, 200}},
                          Case{{0.5f, 0.25f}, {250, 75}}}) {
        EXPECT_EQ(paint::LocalToPixel(c.local, size), c.pixel);
        EXPECT_EQ(paint::PixelToLocal(c.pixel, size), c.local);
    }
}

}  // namespace

TEST(PaintGeometry, AScreenPointLandsOnTheSurfaceAsTheCameraSeesIt) {
    Scene::Reset();
    GameObject* eye = GameObject::Create("Camera");
    eye->AddComponent<Camera>();  // at the origin, looking along +Z
    GameObject* surface = GameObject::Create("Surface");
    surface->transform().localPosition = {1.0f, 0.0f, 5.0f};
    const Vec2 centre{Window::Width() * 0.5f, Window::Height() * 0.5f};
    auto local = paint::ScreenToSurface(centre, surface->transform(), nullptr);  // the main camera
    ASSERT_TRUE(local.has_value());
    EXPECT_NEAR(local->x, -1.0f, 1e-4f);
    EXPECT_NEAR(local->y, 0.0f, 1e-4f);
    // Right of and above the centre of the picture: right of and above on the surface.
    auto offCentre = paint::ScreenToSurface(centre + Vec2(50.0f, -50.0f), surface->transform(), nullptr);
    ASSERT_TRUE(offCentre.has_value());
    EXPECT_GT(offCentre->x, -1.0f);
    EXPECT_GT(offCentre->y, 0.0f);
    // Behind the camera, nothing.
    surface->transform().localPosition = {0.0f, 0.0f, -5.0f};
    EXPECT_FALSE(paint::ScreenToSurface(centre, surface->transform(), nullptr).has_value());
    Scene::Reset();
}
