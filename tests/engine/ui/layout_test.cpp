// Canvas scaling and rectangles: anchors, pivots, stretching, scale about the pivot, the notch.
#include "UiFixture.h"

#include "engine/ui/UiTree.h"

using namespace ui_test;

namespace {

class LayoutTest : public UiTest {};

TEST_F(LayoutTest, FitKeepsTheWholeReferenceVisibleAtEveryWindowShape) {
    struct Case {
        int w, h;
        float scale;
        Vec2 size;
    };
    const Case cases[] = {
        {540, 960, 0.5f, {1080, 1920}},     // the reference shape: exact
        {1080, 1200, 0.625f, {1728, 1920}},  // wider: height decides, extra width
        {540, 1200, 0.5f, {1080, 2400}},     // taller phone: width decides, extra height
    };
    for (const Case& c : cases) {
        Window::SetVirtualSize(c.w, c.h);
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.scale) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas->Size().x, c.size.x, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas->Size().y, c.size.y, 0.01f) << c.w << "x" << c.h;
    }
}

TEST_F(LayoutTest, MatchWidthOrHeightBlendsInLogSpace) {
    Window::SetVirtualSize(1080, 960);  // width alone: 1x, height alone: 0.5x
    canvas->scaleMode = CanvasScale::MatchWidthOrHeight;
    canvas->matchWidthOrHeight = 0.0f;
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
    canvas->matchWidthOrHeight = 1.0f;
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    canvas->matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(canvas->ScaleFactor(), std::sqrt(0.5f), 1e-5f);
}

// One tree laid out on two screens: anchored corners follow their corner, stretched rectangles
// follow the canvas, and a child of a stretched parent follows its parent.
TEST_F(LayoutTest, AnchorsPivotsAndStretchAtTwoCanvasSizes) {
    GameObject* topRight = GameObject::Create("TopRight", root);
    RectTransform& tr = topRight->AddRectTransform();
    tr.anchorMin = tr.anchorMax = {1.0f, 1.0f};
    tr.pivot = {1.0f, 1.0f};
    tr.anchoredPosition = {-20.0f, -30.0f};
    tr.sizeDelta = {200.0f, 100.0f};

    GameObject* band = GameObject::Create("Band", root);
    RectTransform& br = band->AddRectTransform();
    br.anchorMin = {0.0f, 0.0f};
    br.anchorMax = {1.0f, 0.25f};
    br.sizeDelta = {-40.0f, 0.0f};  // 20 in from each side

    GameObject* inner = GameObject::Create("Inner", band);
    RectTransform& ir = inner->AddRectTransform();
    ir.anchorMin = {0.5f, 0.0f};
    ir.anchorMax = {0.5f, 1.0f};
    ir.pivot = {0.0f, 0.5f};
    ir.sizeDelta = {100.0f, -10.0f};

    struct Case {
        int w, h;
        Rect topRight, band, inner;
    };
    const Case cases[] = {
        {540, 960, {860, 1790, 200, 100}, {20, 0, 1040, 480}, {540, 5, 100, 470}},
        {1080, 1200, {1508, 1790, 200, 100}, {20, 0, 1688, 480}, {864, 5, 100, 470}},
    };
    for (const Case& c : cases) {
        Window::SetVirtualSize(c.w, c.h);
        EXPECT_TRUE(RectNear(*Canvas::RectOf(*topRight), c.topRight)) << c.w << "x" << c.h;
        EXPECT_TRUE(RectNear(*Canvas::RectOf(*band), c.band)) << c.w << "x" << c.h;
        EXPECT_TRUE(RectNear(*Canvas::RectOf(*inner), c.inner)) << c.w << "x" << c.h;
    }
    // In window pixels at 540 x 960 the top-right box sits 10 px in from the right and 15 px down.
    Window::SetVirtualSize(540, 960);
    EXPECT_TRUE(RectNear(*Canvas::ScreenRectOf(*topRight), {430, 15, 100, 50}));
}

TEST_F(LayoutTest, ScaleAppliesToTheSubtreeAboutThePivotAndLocalPositionMoves) {
    GameObject* content = Box(root, "Content", {540, 960}, {400, 200});
    GameObject* child = Box(content, "Child", {0, 0}, {100, 100});  // centred on the content's bottom-left
    content->transform().localScale = {0.5f, 0.5f, 1.0f};
    EXPECT_TRUE(RectNear(*Canvas::RectOf(*content), {440, 910, 200, 100}));
    // The child's centre moves halfway towards the content's pivot, and it halves.
    EXPECT_TRUE(RectNear(*Canvas::RectOf(*child), {415, 885, 50, 50}));

    content->transform().localScale = {1.0f, 1.0f, 1.0f};
    child->transform().localPosition = {30.0f, -40.0f, 0.0f};
    EXPECT_TRUE(RectNear(*Canvas::RectOf(*child), {340 - 50 + 30, 860 - 50 - 40, 100, 100}));
}

TEST_F(LayoutTest, ObjectsWithoutRectTransformFillTheirParent) {
    GameObject* panel = Box(root, "Panel", {300, 400}, {200, 100});
    GameObject* plain = GameObject::Create("Plain", panel);
    EXPECT_TRUE(RectNear(*Canvas::RectOf(*plain), {200, 350, 200, 100}));
    GameObject* outside = GameObject::Create("NotUnderACanvas");
    EXPECT_FALSE(Canvas::RectOf(*outside).has_value());
}

TEST_F(LayoutTest, FitUnderNotchLeavesTheBandFreeAndCoverNotchTakesItBack) {
    Canvas::SetSafeAreaTop(100);  // pixels of a 960-pixel screen
    GameObject* layer = GameObject::Create("PopupLayerParent", root);
    Canvas::FitUnderNotch(layer->AddRectTransform());
    GameObject* dimmer = GameObject::Create("Dimmer", layer);
    Canvas::CoverNotch(dimmer->AddRectTransform());

    const Rect layerPx = *Canvas::ScreenRectOf(*layer);
    EXPECT_TRUE(RectNear(layerPx, {0, 100, 540, 860}, 0.05f));
    EXPECT_TRUE(RectNear(*Canvas::ScreenRectOf(*dimmer), {0, 0, 540, 960}, 0.05f));
    EXPECT_TRUE(RectNear(Canvas::SafeArea(), {0, 100, 540, 860}));
}

TEST_F(LayoutTest, DrawOrderIsDepthFirstWithCanvasSortOrder) {
    GameObject* a = Box(root, "A", {100, 100}, {10, 10});
    Box(a, "A1", {0, 0}, {10, 10});
    Box(root, "B", {100, 100}, {10, 10});
    GameObject* overlayRoot = GameObject::Create("Overlay");
    overlayRoot->AddComponent<Canvas>()->sortOrder = 5;
    Box(overlayRoot, "O", {0, 0}, {10, 10});
    GameObject* backRoot = GameObject::Create("Back");
    backRoot->AddComponent<Canvas>()->sortOrder = -1;
    GameObject* hidden = Box(root, "Hidden", {0, 0}, {10, 10});
    Box(hidden, "UnderHidden", {0, 0}, {10, 10});
    hidden->SetActive(false);

    std::string order;
    for (const UiNode& n : UiTree::Build()) order += n.object->name() + " ";
    EXPECT_EQ(order, "Back Canvas A A1 B Overlay O ");
}

}  // namespace
