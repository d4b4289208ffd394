// What the main screen shows back to the player: the idle hint after three seconds without a tap
// (gone at the next one), a ring where a tap touched the table, payouts flying onto each
// counter's icon and their plus text resting under the counter, clear of its number, drawn with
// the screen: under any popup or full-screen panel open over it, which the icons still fly over.
#include "MenuWorld.h"

#include "game/MainController.h"
#include "game/rewards/FlyRewardManager.h"
#include "game/table/GameManager.h"

#include "engine/platform/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTree.h"

using namespace uitest;

namespace {

class MenuFeedbackTest : public MenuWorld {
protected:
    void SetUp() override { BootToPlay(); }
};

// Where an object comes in the UI's draw order (a later one draws over an earlier); -1: not drawn.
int DrawIndex(const engine::GameObject* object) {
    const std::vector<engine::ui::UiNode> nodes = engine::ui::UiTree::Build();
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].object == object) return static_cast<int>(i);
    return -1;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

TEST_F(MenuFeedbackTest, TheIdleHintComesAfterThreeSecondsAndGoesWithTheNextTap) {
    ASSERT_TRUE(game->Tap(0.5f, 0.55f));
    game->Frames(2);
    EXPECT_FALSE(Active("TapHint"));
    game->Advance(GameManager::TipIdleSeconds - 0.5);
    EXPECT_FALSE(Active("TapHint")) << "not before three seconds";
    game->Advance(0.7);
    EXPECT_TRUE(Active("TapHint"));
    ASSERT_TRUE(game->Tap(0.4f, 0.55f));
    game->Frames(2);  // pressed, then released
    EXPECT_FALSE(Active("TapHint")) << "a tap takes it away";
}

TEST_F(MenuFeedbackTest, ATapLeavesARingWhereItTouched) {
    ASSERT_TRUE(game->Tap(0.3f, 0.6f));
    game->Frames(2);
    engine::GameObject* ring = Object("CoinClick/TouchMark");
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->activeInHierarchy());
    const auto rect = engine::ui::Canvas::ScreenRectOf(*ring);
    ASSERT_TRUE(rect.has_value());
    const engine::Vec2 size = engine::Vec2(engine::Window::Width(), engine::Window::Height());
    EXPECT_NEAR((rect->x + rect->width * 0.5f) / size.x, 0.3f, 0.02f);
    EXPECT_NEAR((rect->y + rect->height * 0.5f) / size.y, 0.6f, 0.02f);
    game->Advance(0.5);
    EXPECT_FALSE(ring->activeInHierarchy()) << "gone in a moment";
}

TEST_F(MenuFeedbackTest, PayoutsFlyOntoTheIconAndTheirPlusTextRestsUnderTheCounter) {
    auto& fly = FlyRewardManager::Instance();
    EXPECT_EQ(fly.TargetOf(Reward::Cash), Object("Top/Panel/Cash/icon"));
    EXPECT_EQ(fly.TargetOf(Reward::Gold), Object("Top/Panel/Gold/icon"));

    struct Case {
        Reward kind;
        const char* counter;
        const char* plus;
    };
    for (const Case& c : {Case{Reward::Cash, "Top/Panel/Cash", "MainController/MainLayerParent/UI_Menu/AddTexts/AddCashText"},
                          Case{Reward::Gold, "Top/Panel/Gold", "MainController/MainLayerParent/UI_Menu/AddTexts/AddGoldText"}}) {
        SCOPED_TRACE(RewardName(c.kind));
        MainController::AddRewardWithAnim(c.kind, 1500, {540.0f, 900.0f, 0.0f});
        game->Advance(4.2);  // the icons land, the text rises to its rest
        engine::GameObject* plus = engine::Scene::Find(c.plus);
        ASSERT_NE(plus, nullptr);
        const auto text = engine::ui::Canvas::RectOf(*plus);
        const auto counter = engine::ui::Canvas::RectOf(*Object(c.counter));
        ASSERT_TRUE(text && counter);
        EXPECT_FALSE(Overlap(*text, *counter)) << "the plus text sits on the counter";
        EXPECT_LT(text->y + text->height, counter->y + 1.0f) << "under it";
        EXPECT_NEAR(text->center().x, counter->center().x, 1.0f) << "beside its own counter";
    }
}

TEST_F(MenuFeedbackTest, PlusTextsDrawUnderPanelsOverTheScreenWhileTheIconsFlyOverThem) {
    struct Case {
        const char* what;
        const char* panel;
    };
    for (const Case& c : {Case{"a popup", "UI_Setting"}, Case{"a full-screen panel", "UI_CashCashOut"}}) {
        SCOPED_TRACE(c.what);
        UIView* panel = UIManager::Instance().ShowUIView(c.panel, 0, {}, false);
        ASSERT_NE(panel, nullptr);
        game->Advance(0.5);
        MainController::AddRewardWithAnim(Reward::Cash, 1500, {540.0f, 900.0f, 0.0f});
        game->Frames(6);  // spreading
        int flying = 0;
        for (engine::GameObject* icon : FlyRewardManager::Instance().PoolIcons()) {
            if (icon == nullptr || !icon->activeInHierarchy()) continue;
            ++flying;
            EXPECT_GT(DrawIndex(icon), DrawIndex(panel->gameObject())) << "an icon flies over the panel";
        }
        EXPECT_GT(flying, 0);
        game->Advance(1.0);  // the first icon has landed: the plus text rises
        engine::GameObject* plus = Object("AddTexts/AddCashText");
        ASSERT_NE(plus, nullptr);
        ASSERT_TRUE(plus->activeInHierarchy());
        EXPECT_LT(DrawIndex(plus), DrawIndex(panel->gameObject())) << "the plus text draws under the panel";
        UIManager::Instance().HideUIViewImmediate(panel);
        game->Advance(4.0);
    }
}
