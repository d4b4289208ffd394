// A collected coin's number flies to the main screen's counter of its currency.
#include "gamerun_fixture.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/rewards/FlyRewardManager.h"
#include "game/table/CollectCoinEffect.h"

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
