// Coins on a table: they come to rest flat at their height and sleep, stack, never pass through
// a thin table at the game's drop speeds, and a sleeping coin wakes when another slides into it.
#include "PhysicsFixture.h"

#include <cmath>

using namespace engine;
using namespace physics_test;

namespace {

class CoinPhysicsTest : public PhysicsTest {};

TEST_F(CoinPhysicsTest, DroppedCoinRestsFlatAtItsHeightAndSleeps) {
    Table();
    GameObject* coin = Coin("Coin", {0.3f, 1.0f, -0.5f});
    coin->transform().SetLocalEulerAngles({25.0f, 0.0f, 10.0f});  // lands on its rim first
    auto* rb = coin->GetComponent<Rigidbody>();
    rb->SetVelocity({0.0f, -8.0f, 0.0f});

    Run(4.0f);

    EXPECT_NEAR(coin->transform().position().y, kCoinHeight * 0.5f, 0.004f);
    EXPECT_LT(Tilt(coin), 1e-3f) << "the coin should lie flat";
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_LT(glm::length(rb->velocity()), 1e-3f);
}

TEST_F(CoinPhysicsTest, StackOfTenCoinsStands) {
    Table();
    std::vector<GameObject*> stack;
    for (int i = 0; i < 10; ++i) stack.push_back(Coin("Coin_" + std::to_string(i), {0.0f, kCoinHeight * (0.5f + i), 0.0f}));

    Run(5.0f);

    for (int i = 0; i < 10; ++i) {
        Vec3 p = stack[i]->transform().position();
        SCOPED_TRACE("coin " + std::to_string(i));
        EXPECT_NEAR(p.y, kCoinHeight * (0.5f + i), 0.005f * (i + 1)) << "the stack sank or fell";
        EXPECT_LT(std::hypot(p.x, p.z), 0.1f) << "the stack walked";
        EXPECT_LT(Tilt(stack[i]), 2e-3f);
    }
}

struct FastDrop {
    const char* name;
    float speed;
    Vec3 eulerDegrees;
    float tableThickness;
};

class FastCoinTest : public CoinPhysicsTest, public ::testing::WithParamInterface<FastDrop> {};

TEST_P(FastCoinTest, NeverPassesThroughTheTable) {
    const FastDrop& drop = GetParam();
    Table(drop.tableThickness);
    // A row of coins so that some reach the table mid-step at every phase of the step.
    std::vector<GameObject*> coins;
    for (int i = 0; i < 8; ++i) {
        GameObject* c = Coin("Coin_" + std::to_string(i), {-2.0f + 0.55f * i, 1.0f + 0.027f * i, 0.0f});
        c->transform().SetLocalEulerAngles(drop.eulerDegrees);
        c->GetComponent<Rigidbody>()->SetVelocity({0.0f, -drop.speed, 0.0f});
        coins.push_back(c);
    }
    Run(1.5f);
    for (GameObject* c : coins) EXPECT_GT(c->transform().position().y, 0.0f) << c->name() << " fell through";
}

INSTANTIATE_TEST_SUITE_P(Drops, FastCoinTest,
                         ::testing::Values(FastDrop{"Flat10", 10.0f, {0, 0, 0}, 0.02f},
                                           FastDrop{"Flat20", 20.0f, {0, 0, 0}, 0.02f},
                                           FastDrop{"EdgeOn10", 10.0f, {90, 0, 0}, 0.02f},
                                           FastDrop{"Tilted10", 10.0f, {35, 20, 0}, 0.02f},
                                           FastDrop{"Tilted10ThinTable", 10.0f, {35, 20, 0}, 0.01f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoinPhysicsTest, FastCoinDoesNotPassThroughAnotherCoin) {
    Table();
    GameObject* lying = Coin("Lying", {0.0f, kCoinHeight * 0.5f, 0.0f});
    GameObject* falling = Coin("Falling", {0.0f, 1.5f, 0.0f});
    falling->GetComponent<Rigidbody>()->SetVelocity({0.0f, -10.0f, 0.0f});
    Run(2.0f);
    EXPECT_GT(falling->transform().position().y, lying->transform().position().y + kCoinHeight * 0.5f);
}

TEST_F(CoinPhysicsTest, SleepingCoinWakesWhenAnotherSlidesIntoIt) {
    Table();
    GameObject* still = Coin("Still", {0.0f, kCoinHeight * 0.5f, 0.0f});
    Run(2.0f);
    ASSERT_TRUE(still->GetComponent<Rigidbody>()->IsSleeping());

    GameObject* slider = Coin("Slider", {0.0f, kCoinHeight * 0.5f, 1.2f});
    slider->GetComponent<Rigidbody>()->SetVelocity({0.0f, 0.0f, -4.0f});
    Run(1.5f);

    EXPECT_LT(still->transform().position().z, -0.05f) << "the hit coin should have been knocked forward";
}

TEST_F(CoinPhysicsTest, CoinsLyingStillSleepWhileOthersAreStillMoving) {
    Table();
    // A carpet of touching coins; one at the far end keeps being shoved.
    std::vector<GameObject*> carpet;
    for (int i = 0; i < 12; ++i)
        carpet.push_back(Coin("Coin_" + std::to_string(i), {-1.5f + i * kCoinRadius * 1.98f, kCoinHeight * 0.5f, 0.0f}));
    Run(1.5f);
    for (int i = 0; i < 100; ++i) {
        carpet.back()->GetComponent<Rigidbody>()->SetVelocity({0.0f, 0.0f, 0.5f});
        World().Step();
    }
    EXPECT_TRUE(carpet.front()->GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_FALSE(carpet.back()->GetComponent<Rigidbody>()->IsSleeping());
}

}  // namespace
