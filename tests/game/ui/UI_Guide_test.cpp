// The guide overlay: the hole over its widget, which taps end it, and the event it ends with.
#include "UiWorld.h"

#include "game/core/EventCenterManager.h"
#include "game/core/events/GuideEndEvent.h"
#include "game/ui/GuideMask.h"
#include "game/ui/UIGuideData.h"
#include "game/ui/UI_Guide.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

using namespace uitest;

namespace {

// Opens the guide over a widget of known place and size, then checks where the hole lands, which
// taps close the panel and what its end event carries. The fixture boots the game, puts the widget
// under the main layer and collects end events in a vector. The tests open the panel through Show
// and reach its objects by scene paths that start with this one.
constexpr const char* kPanel = "MainController/MaskLayerParent/UI_Guide";

class GuideTest : public UiWorld {
protected:
    engine::GameObject* target = nullptr;
    std::vector<GuideEndEvent> ended;

    void SetUp() override {
        Boot();
        // A 200 x 100 widget whose centre lies 300 units right of and 400 above the screen's centre.
        target = engine::GameObject::Create("Target", ui->GetLayerRoot(UILayers::MainLayer)->gameObject());
        auto& rect = target->AddRectTransform();
        rect.anchoredPosition = {300, 400};
        rect.sizeDelta = {200, 100};
        // The handler writes into this fixture, and the same pointer is the key under which
        // TearDown takes it off again.
        EventCenterManager::Register<GuideEndEvent>(this, [this](const GuideEndEvent& e) { ended.push_back(e); });
    }
    void TearDown() override {
        // Unregister first, because the base TearDown destroys the running game.
        EventCenterManager::UnRegister<GuideEndEvent>(this);
        UiWorld::TearDown();
    }
    UI_Guide* Show(GuideType type) { return MainController::ShowUI<UI_Guide>(UIGuideData{type, target}); }
};

}  // namespace

TEST_F(GuideTest, TheMaskCutsAPaddedHoleOverTheWidgetAndTheHandPointsAtIt) {
    UI_Guide* guide = Show(GuideType::Cashout_Cash);
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(ui->HasShowGuideUI());
    EXPECT_EQ(guide->HighlightPosition(), engine::Vec2(300, 400));
    // The hole is 50 units larger than the widget both ways: 200 x 100 becomes 250 x 150, a margin
    // of 25 on each side.
    EXPECT_EQ(guide->HighlightSize(), engine::Vec2(250, 150));
    auto* mask = engine::Scene::Find(std::string(kPanel) + "/Mask")->GetComponent<GuideMask>();
    // The mask is given half extents: 250 / 2 = 125 here and 150 / 2 = 75 for the height.
    EXPECT_FLOAT_EQ(mask->GetFloat("_Width"), 125.0f);
    EXPECT_FLOAT_EQ(mask->GetFloat("_Height"), 75.0f);
    EXPECT_FLOAT_EQ(mask->GetVector("_Center").x, 300.0f);

    // Drawn over the screen, the hole lands on the widget.
    game->Frames(1);
    auto maskRect = engine::ui::Canvas::RectOf(*mask->gameObject());
    auto widget = engine::ui::Canvas::RectOf(*target);
    // Both rectangles are optional, so stop here before they are dereferenced.
    ASSERT_TRUE(maskRect && widget);
    const engine::Rect hole = mask->HoleIn(*maskRect);
    EXPECT_NEAR(hole.center().x, widget->center().x, 0.01f);
    EXPECT_NEAR(hole.center().y, widget->center().y, 0.01f);
    EXPECT_NEAR(hole.width, widget->width + 50, 0.01f);

    auto clickArea = engine::ui::Canvas::RectOf(*engine::Scene::Find(std::string(kPanel) + "/ClickArea"));
    EXPECT_NEAR(clickArea->center().y, widget->center().y, 0.01f);
    EXPECT_TRUE(engine::Scene::Find(std::string(kPanel) + "/cashGuide")->activeSelf());
    EXPECT_FALSE(engine::Scene::Find(std::string(kPanel) + "/amazonGuide")->activeSelf());
    auto* icon = engine::Scene::Find(std::string(kPanel) + "/cashGuide/Icon")->GetComponent<engine::ui::Image>();
    EXPECT_FALSE(icon->sprite.empty());
}

TEST_F(GuideTest, ACashGuideEndsOnlyThroughItsAreaOthersOnAnyTap) {
    struct Case {
        GuideType type;
        // Also settles the expected event: a guide that a mask tap closes must report
        // isClickGuideArea as false, the others as true.
        bool maskTapCloses;
    } cases[] = {{GuideType::Cashout_Cash, false},   {GuideType::Cashout_Amazon, false},
                 {GuideType::Touch_CashCard, false}, {GuideType::Cashout_Touch, false},
                 {GuideType::Cashout_Touch2, false}, {GuideType::PlayGame, true},
                 {GuideType::Unlock_Task, true}};
    for (auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The vector lives for the whole test, so it is emptied to make the count below belong to
        // this case alone.
        ended.clear();
        ASSERT_NE(Show(c.type), nullptr);
        ASSERT_TRUE(game->Press(std::string(kPanel) + "/Mask"));
        EXPECT_EQ(Shown("UI_Guide"), !c.maskTapCloses);
        // Where the mask tap must be ignored the panel is still up, and a second tap, on the click
        // area, has to end it.
        if (Shown("UI_Guide")) {
            ASSERT_TRUE(game->Press(std::string(kPanel) + "/ClickArea"));
        }
        EXPECT_FALSE(Shown("UI_Guide"));
        // Exactly one event: the ignored mask tap must not have sent one of its own.
        ASSERT_EQ(ended.size(), 1u);
        EXPECT_EQ(ended[0].guideType, c.type);
        EXPECT_EQ(ended[0].isClickGuideArea, !c.maskTapCloses);
    }
}
