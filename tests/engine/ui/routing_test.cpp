// Pointer routing: the top-most target takes the press, targets block what lies below, masks
// and canvas groups decide what can be hit, a click needs press and release on one element.
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

#include <vector>

using namespace ui_test;

namespace {

class RoutingTest : public UiTest {
protected:
    std::vector<std::string> clicks;

    Button* MakeButton(GameObject* parent, const std::string& name, Vec2 center, Vec2 size) {
        GameObject* o = Panel(parent, name, center, size);
        auto* b = o->AddComponent<Button>();
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
};

TEST_F(RoutingTest, TheTopMostTargetTakesTheClickAndBlocksWhatLiesBelow) {
    MakeButton(root, "TapArea", {540, 960}, {1080, 1920});  // full screen, like the table's tap area
    MakeButton(root, "Wall", {200, 300}, {200, 200});
    GameObject* dimmer = Panel(root, "Dimmer", {540, 1500}, {1080, 400}, {0, 0, 0, 0.6f});  // no handler

    TapCanvas({200, 300});
    TapCanvas({700, 700});
    TapCanvas({540, 1500});  // on the dimmer: nothing clicks
    EXPECT_EQ(clicks, (std::vector<std::string>{"Wall", "TapArea"}));
    EXPECT_EQ(UiInput::Raycast(canvas->CanvasToScreen(Vec2{540, 1500})), dimmer);

    // A later sibling is on top of an earlier one even when the earlier is a button.
    clicks.clear();
    MakeButton(root, "Popup", {200, 300}, {100, 100});
    TapCanvas({200, 300});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Popup"}));
}

TEST_F(RoutingTest, ChildGraphicsPassTheClickToTheButtonAboveThem) {
    Button* button = MakeButton(root, "Claim", {540, 400}, {300, 120});
    GameObject* icon = Panel(button->gameObject(), "Icon", {40, 60}, {60, 60});
    GameObject* label = Box(button->gameObject(), "Label", {200, 60}, {150, 80});
    label->AddComponent<Text>()->text = "Claim";  // labels are not raycast targets
    TapCanvas(Canvas::RectOf(*icon)->center());
    TapCanvas(Canvas::RectOf(*label)->center());
    EXPECT_EQ(clicks, (std::vector<std::string>{"Claim", "Claim"}));
}

TEST_F(RoutingTest, ATurnedButtonIsHitWhereItIsDrawn) {
    // A long bar turned upright: the click lands on the bar's new place, not on its old ends,
    // and a bar turned edge-on takes no click at all.
    Button* bar = MakeButton(root, "Bar", {540, 960}, {600, 100});
    bar->transform().SetLocalEulerAngles({0, 0, 90});
    TapCanvas({540, 1200});  // above the centre: on the upright bar
    TapCanvas({780, 960});   // right of the centre: where the lying bar was
    EXPECT_EQ(clicks, (std::vector<std::string>{"Bar"}));

    clicks.clear();
    bar->transform().SetLocalEulerAngles({0, 90, 0});
    TapCanvas({540, 960});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(RoutingTest, PressAndReleaseMustBeOnTheSameInteractableElement) {
    MakeButton(root, "Left", {200, 960}, {300, 300});
    MakeButton(root, "Right", {880, 960}, {300, 300});
    Input::SimulatePointerDown(Normalised({200, 960}));
    Frame();
    Input::SimulatePointerMove(Normalised({880, 960}));
    Input::SimulatePointerUp(Normalised({880, 960}));
    Frame();
    Frame();
    EXPECT_TRUE(clicks.empty());

    // A button made not interactable between press and release does not click either.
    Button* left = Scene::Find("Canvas/Left")->GetComponent<Button>();
    Input::SimulatePointerDown(Normalised({200, 960}));
    Frame();
    left->interactable = false;
    Input::SimulatePointerUp(Normalised({200, 960}));
    Frame();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(RoutingTest, InactiveObjectsDisabledGraphicsAndNonTargetsLetThePointerThrough) {
    MakeButton(root, "Below", {540, 960}, {400, 400});
    GameObject* inactive = Panel(root, "Inactive", {540, 960}, {400, 400});
    inactive->SetActive(false);
    GameObject* disabled = Panel(root, "Disabled", {540, 960}, {400, 400});
    disabled->GetComponent<Image>()->SetEnabled(false);
    GameObject* decoration = Panel(root, "Decoration", {540, 960}, {400, 400});
    decoration->GetComponent<Image>()->raycastTarget = false;
    TapCanvas({540, 960});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Below"}));
}

TEST_F(RoutingTest, MasksClipWhatCanBeHit) {
    MakeButton(root, "Below", {540, 960}, {1080, 1920});
    GameObject* viewport = Box(root, "Viewport", {540, 960}, {400, 400});  // 340..740 x 760..1160
    viewport->AddComponent<RectMask>();
    GameObject* inner = Box(viewport, "Inner", {200, 200}, {300, 300});
    inner->AddComponent<RectMask>();  // nested: 390..690 x 810..1110
    // A long list item reaching out of both masks.
    MakeButton(inner, "Item", {150, 150}, {1000, 100});

    TapCanvas({600, 960});  // inside both masks: the item
    TapCanvas({720, 960});  // inside the outer mask only: clipped by the inner one, falls through
    TapCanvas({900, 960});  // outside both masks
    EXPECT_EQ(clicks, (std::vector<std::string>{"Item", "Below", "Below"}));
}

TEST_F(RoutingTest, CanvasGroupsDecideRaycastsAndInteraction) {
    MakeButton(root, "Below", {540, 960}, {1080, 1920});
    GameObject* popup = Box(root, "Popup", {540, 960}, {600, 600});
    auto* group = popup->AddComponent<CanvasGroup>();
    MakeButton(popup, "Ok", {300, 300}, {200, 100});

    group->blocksRaycasts = false;  // the pointer passes through the whole subtree
    TapCanvas({540, 960});
    group->blocksRaycasts = true;
    group->interactable = false;  // still blocks, but nothing in it reacts
    TapCanvas({540, 960});
    group->interactable = true;
    TapCanvas({540, 960});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Below", "Ok"}));
}

TEST_F(RoutingTest, HigherCanvasesTakeThePressFirst) {
    GameObject* topRoot = GameObject::Create("Top");
    topRoot->AddComponent<Canvas>()->sortOrder = 10;
    MakeButton(topRoot, "OnTop", {540, 960}, {200, 200});
    MakeButton(root, "Under", {540, 960}, {200, 200});  // later in creation, lower in sort order
    TapCanvas({540, 960});
    EXPECT_EQ(clicks, (std::vector<std::string>{"OnTop"}));
}

TEST_F(RoutingTest, PointerOverUiTellsWhetherThePressLandedOnATarget) {
    Panel(root, "Bar", {540, 1800}, {1080, 240});
    Input::SimulatePointerDown(Normalised({540, 1800}));
    Frame();
    EXPECT_TRUE(UiInput::PointerOverUi());
    EXPECT_EQ(UiInput::PressedObject(), Scene::Find("Canvas/Bar"));
    Input::SimulatePointerUp(Normalised({540, 1800}));
    Frame();
    EXPECT_EQ(UiInput::PressedObject(), nullptr);

    Input::SimulatePointerDown(Normalised({540, 600}));
    Frame();
    EXPECT_FALSE(UiInput::PointerOverUi());
}

TEST_F(RoutingTest, ButtonShrinksWhilePressedAndComesBack) {
    Button* b = MakeButton(root, "B", {540, 960}, {200, 200});
    b->gameObject()->transform().localScale = {1.5f, 1.5f, 1.0f};
    Input::SimulatePointerDown(Normalised({540, 960}));
    Frame();
    EXPECT_FLOAT_EQ(b->gameObject()->transform().localScale.x, 1.5f * b->pressedScale);
    EXPECT_TRUE(b->pressed());
    Input::SimulatePointerUp(Normalised({540, 960}));
    Frame();
    EXPECT_FLOAT_EQ(b->gameObject()->transform().localScale.x, 1.5f);
    EXPECT_EQ(clicks, (std::vector<std::string>{"B"}));
}

// The scratch surface follows the held pointer in its own rectangle's units.
class DragProbe : public Component, public PointerPressHandler {
    ENGINE_COMPONENT(DragProbe)
public:
    std::vector<std::string> log;
    std::vector<Vec2> points;
    void OnPointerDown(const PointerEventData& e) override { log.push_back("down"), points.push_back(e.localPosition); }
    void OnDrag(const PointerEventData& e) override { log.push_back("drag"), points.push_back(e.localPosition); }
    void OnPointerUp(const PointerEventData& e) override { log.push_back("up"), points.push_back(e.localPosition); }
};

TEST_F(RoutingTest, APressHandlerFollowsTheHoldInLocalUnits) {
    GameObject* surface = Panel(root, "Surface", {540, 960}, {400, 200});  // bottom-left at 340, 860
    auto* probe = surface->AddComponent<DragProbe>();
    Input::SimulatePointerDown(Normalised({350, 870}));
    Frame();
    Input::SimulatePointerMove(Normalised({500, 900}));
    Frame();
    Input::SimulatePointerUp(Normalised({1000, 100}));  // released far outside: still its up
    Frame();
    ASSERT_EQ(probe->log, (std::vector<std::string>{"down", "drag", "up"}));
    EXPECT_NEAR(probe->points[0].x, 10.0f, 0.01f);
    EXPECT_NEAR(probe->points[0].y, 10.0f, 0.01f);
    EXPECT_NEAR(probe->points[1].x, 160.0f, 0.01f);
    EXPECT_NEAR(probe->points[1].y, 40.0f, 0.01f);
}

}  // namespace
