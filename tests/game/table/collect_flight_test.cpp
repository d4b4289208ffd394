// A collected coin's number flies to the main screen's counter of its currency, drawn over the main
// screen but never over a popup or full-screen panel opened meanwhile (it pays all the same), over
// the table only, and under the numbers still showing once it has left its place.
#include "gamerun_fixture.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTree.h"
#include "game/ui/UIManager.h"
#include "game/rewards/FlyRewardManager.h"
#include "game/table/CollectCoinEffect.h"
#include "game/table/EffectSpace.h"

#include <algorithm>
#include <optional>

namespace {

class CollectFlight : public TableRun {
protected:
    // The first coin effect that is playing, or null.
    static CollectCoinEffect* PlayingEffect() {
        std::vector<CollectCoinEffect*> effects;
        for (auto& root : engine::Scene::Roots()) root->GetComponentsInChildren<CollectCoinEffect>(effects);
        for (CollectCoinEffect* e : effects)
            if (e->isActiveAndEnabled()) return e;
        return nullptr;
    }
    // How opaque the object draws now; none when it is not drawn at all.
    static std::optional<float> DrawnAlpha(const engine::GameObject& object) {
        for (const engine::ui::UiNode& node : engine::ui::UiTree::Build())
            if (node.object == &object) return node.alpha;
        return std::nullopt;
    }
    static engine::Vec2 CanvasCentre(const engine::GameObject& object) {
        auto rect = engine::ui::Canvas::RectOf(object);
        return rect ? rect->center() : engine::Vec2(-1e6f);
    }
};

}  // namespace

TEST_F(CollectFlight, AGoldCoinsNumberEndsOnTheGoldCounter) {
    Boot();
    engine::GameObject* counter = FlyRewardManager::Instance().TargetOf(Reward::Gold);
    ASSERT_NE(counter, nullptr) << "the main screen registers its gold counter";
    ASSERT_TRUE(game->Spawn("Coin", static_cast<int>(CoinType::Coin1), 0.5f, 1.1f));  // past the front edge
    CollectCoinEffect* effect = nullptr;
    for (int i = 0; i < 600 && !(effect = PlayingEffect()); ++i) game->Frames(1);
    ASSERT_NE(effect, nullptr) << "the coin never reached the collector";
    engine::ObjectRef flying(effect->gameObject());
    game->Advance(4.3);  // settle, spin, drop, then the one-second flight to the counter
    ASSERT_TRUE(flying);
    const engine::Vec2 at = CanvasCentre(*flying.Get());
    const engine::Vec2 goal = CanvasCentre(*counter);
    EXPECT_NEAR(at.x, goal.x, 40.0f);
    EXPECT_NEAR(at.y, goal.y, 40.0f);
}

TEST_F(CollectFlight, ItsNumberHidesUnderAPanelOpenedOverTheTableAndPaysAllTheSame) {
    struct Case {
        const char* what;
        const char* panel;
    };
    Boot();
    for (const Case& c : {Case{"a popup", "UI_Setting"}, Case{"a full-screen panel", "UI_CashCashOut"}}) {
        SCOPED_TRACE(c.what);
        const int cash = GameDataManager::Instance().GetNumByType(Reward::Cash);
        ASSERT_TRUE(game->Spawn("Coin", static_cast<int>(CoinType::Green25), 0.5f, 1.1f));  // past the front edge
        CollectCoinEffect* effect = nullptr;
        for (int i = 0; i < 600 && !(effect = PlayingEffect()); ++i) game->Frames(1);
        ASSERT_NE(effect, nullptr) << "the coin never reached the collector";
        game->Advance(0.3);
        ASSERT_TRUE(effect->coinNumber && effect->coinNumber->activeInHierarchy());
        EXPECT_EQ(DrawnAlpha(*effect->coinNumber.Get()), 1.0f) << "over the table";
        UIView* panel = UIManager::Instance().ShowUIView(c.panel, 0, {}, false);
        ASSERT_NE(panel, nullptr);
        game->Advance(0.5);
        EXPECT_EQ(DrawnAlpha(*effect->gameObject()), 0.0f) << "under the panel";
        game->Advance(CollectCoinEffect::kPayDelay);
        EXPECT_EQ(GameDataManager::Instance().GetNumByType(Reward::Cash), cash + 25) << "paid behind the panel";
        UIManager::Instance().HideUIViewImmediate(panel);
        game->Advance(0.5);
        const engine::GameObject* root = effect->gameObject()->parent();
        EXPECT_EQ(DrawnAlpha(*root), 1.0f) << "back once the panel is gone";
    }
}

// On a screen wider than the table (3:4) the numbers of a shower over the whole collector stay
// over the table, clear of the buttons beside it.
TEST_F(CollectFlight, AShowersNumbersStayOverTheTableOnAWideScreen) {
    Boot(3, 720, 960);
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(game->Spawn("Coin", static_cast<int>(CoinType::Green10), 0.04f + 0.08f * static_cast<float>(i), 1.1f));
    game->Advance(1.3);
    const float left = EffectSpace::WorldToCanvas({-2.75f, 0.0f, -3.12f}).x;
    const float right = EffectSpace::WorldToCanvas({2.75f, 0.0f, -3.12f}).x;
    ASSERT_LT(right - left, EffectSpace::ScreenSize().x * 0.9f) << "the table is narrower than this screen";
    std::vector<CollectCoinEffect*> effects;
    for (auto& root : engine::Scene::Roots()) root->GetComponentsInChildren<CollectCoinEffect>(effects);
    int numbers = 0;
    for (CollectCoinEffect* effect : effects) {
        if (!effect->coinNumber || !effect->coinNumber->activeInHierarchy()) continue;
        const auto rect = engine::ui::Canvas::RectOf(*effect->coinNumber.Get());
        ASSERT_TRUE(rect.has_value());
        ++numbers;
        // The number's box is wider than its words: its middle, and its words, lie over the table.
        EXPECT_GT(rect->center().x, left) << "a number beside the table, left";
        EXPECT_LT(rect->center().x, right) << "a number beside the table, right";
    }
    EXPECT_GE(numbers, 6);
}

// The coins leaving for their counter pass under the numbers still showing, so a shower's numbers
// stay readable.
TEST_F(CollectFlight, CoinsOnTheirWayToTheCounterPassUnderTheNumbersShowing) {
    Boot();
    // Furthest past the front edge: a coin dropped nearer lands, now and then, on a coin of the table
    // that hangs over the edge, and stays there.
    auto spawnRow = [this] {
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(game->Spawn("Coin", static_cast<int>(CoinType::Green5), 0.1f + 0.2f * static_cast<float>(i), 1.2f));
    };
    auto shower = [&](int rows) {
        for (int row = 0; row < rows; ++row) {
            spawnRow();
            game->Advance(0.3);
        }
    };
    // A first shower takes the pool round, so the effects taken later no longer lie in the order
    // they are taken in: the next ones come from its end, the ones after them from its start.
    shower(8);
    game->Advance(7.0);
    shower(4);
    game->Advance(1.7);  // their numbers have turned into coins, which now leave
    spawnRow();
    game->Advance(0.9);  // the first row's coins fly while the second row's numbers show
    std::vector<CollectCoinEffect*> effects;
    for (auto& root : engine::Scene::Roots()) root->GetComponentsInChildren<CollectCoinEffect>(effects);
    const std::vector<engine::ui::UiNode> nodes = engine::ui::UiTree::Build();
    auto drawn = [&nodes](const engine::GameObject* object) {
        for (size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i].object == object) return static_cast<int>(i);
        return -1;
    };
    std::vector<int> numbers, coins;
    for (CollectCoinEffect* effect : effects) {
        if (effect->coinNumber && effect->coinNumber->activeInHierarchy()) numbers.push_back(drawn(effect->coinNumber.Get()));
        if (effect->coinMoney && effect->coinMoney->activeInHierarchy()) coins.push_back(drawn(effect->coinMoney.Get()));
    }
    ASSERT_FALSE(numbers.empty());
    ASSERT_FALSE(coins.empty());
    EXPECT_LT(*std::max_element(coins.begin(), coins.end()), *std::min_element(numbers.begin(), numbers.end()))
        << "a leaving coin draws over a number";
}
