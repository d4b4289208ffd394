// Coins on a table: they come to rest flat at their height and sleep, stand in stacks, fall flat
// from their edge, slide as far as friction lets them and stop spinning, never pass through a thin
// table at the game's drop speeds (nor in a rain of them), land from a released push-all stack without sinking into each other, and a sleeping
// coin wakes when another slides into it. A coin lying still and settled sleeps sooner than one still
// pressed into what it touches.
#include "PhysicsFixture.h"

#include <cmath>
#include <random>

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

struct StackOf {
    const char* name;
    bool gameCoin;
};

class StackTest : public CoinPhysicsTest, public ::testing::WithParamInterface<StackOf> {};

TEST_P(StackTest, TenCoinsStandForAMinute) {
    Table();
    const float h = GetParam().gameCoin ? kGameCoinHeight : kCoinHeight;
    std::vector<GameObject*> stack;
    for (int i = 0; i < 10; ++i) {
        std::string name = "Coin_" + std::to_string(i);
        Vec3 at{0.0f, h * (0.5f + i), 0.0f};
        stack.push_back(GetParam().gameCoin ? GameCoin(name, at) : Coin(name, at));
    }

    Run(60.0f);

    for (int i = 0; i < 10; ++i) {
        Vec3 p = stack[i]->transform().position();
        SCOPED_TRACE("coin " + std::to_string(i));
        EXPECT_NEAR(p.y, h * (0.5f + i), 0.005f * (i + 1)) << "the stack sank or fell";
        EXPECT_LT(std::hypot(p.x, p.z), 0.1f) << "the stack walked";
        EXPECT_LT(Tilt(stack[i]), 2e-3f);
    }
    EXPECT_EQ(World().AwakeBodyCount(), 0) << "a standing stack sleeps";
}

INSTANTIATE_TEST_SUITE_P(Coins, StackTest, ::testing::Values(StackOf{"Thin", false}, StackOf{"Game", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EdgeStart {
    const char* name;
    float leanDegrees;  // from standing straight up on the rim
    float height;       // of the lowest rim point above the table
    Vec3 velocity;
};

class EdgeTest : public CoinPhysicsTest, public ::testing::WithParamInterface<EdgeStart> {};

// A coin on its edge is balanced only over its thin rim: leaning past that, or dropped edge first,
// it falls over and ends lying flat.
TEST_P(EdgeTest, CoinOnItsEdgeFallsFlat) {
    const EdgeStart& start = GetParam();
    Table();
    const float lean = glm::radians(start.leanDegrees);
    // Standing on its rim its axis lies along x; leaning turns the axis about z, out of the level.
    Quat q = glm::angleAxis(glm::radians(90.0f) + lean, Vec3(0, 0, 1));
    float centre = start.height + kGameCoinHeight * 0.5f * std::abs(std::sin(lean)) + kCoinRadius * std::cos(lean);
    GameObject* coin = GameCoin("Coin", {0.0f, centre, 0.0f}, q);
    coin->GetComponent<Rigidbody>()->SetVelocity(start.velocity);

    Run(5.0f);

    EXPECT_LT(1.0f - std::abs(coin->transform().up().y), 1e-3f) << "it should lie flat, either face up";
    EXPECT_NEAR(coin->transform().position().y, kGameCoinHeight * 0.5f, 0.004f);
    EXPECT_TRUE(coin->GetComponent<Rigidbody>()->IsSleeping());
}

INSTANTIATE_TEST_SUITE_P(Starts, EdgeTest,
                         ::testing::Values(EdgeStart{"Leaning", 12.0f, 0.0f, {0, 0, 0}},
                                           EdgeStart{"LeaningBack", -20.0f, 0.0f, {0, 0, 0}},
                                           EdgeStart{"DroppedEdgeFirst", 5.0f, 0.6f, {0, -3.0f, 0}},
                                           EdgeStart{"TossedSideways", 30.0f, 0.3f, {0.6f, -1.0f, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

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
                                           FastDrop{"Tilted10ThinTable", 10.0f, {35, 20, 0}, 0.01f},
                                           FastDrop{"Tilted12", 12.0f, {35, 20, 0}, 0.02f},
                                           FastDrop{"Tilted12ThinTable", 12.0f, {50, 30, 0}, 0.01f},
                                           FastDrop{"EdgeOn12", 12.0f, {90, 40, 0}, 0.02f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The game's coins dropped the way a rain drops them: from the drop markers' height at 8 m/s
// straight down, tipped every which way, one every tenth of a second onto the pile they make.
TEST_F(CoinPhysicsTest, RainOfFiftyCoinsStaysOnTheTable) {
    Table(0.02f);
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> x(-1.2f, 1.2f), z(-0.8f, 0.8f), tip(-0.7f, 0.7f);
    std::vector<GameObject*> rain;
    for (int i = 0; i < 50; ++i) {
        Quat q = glm::angleAxis(tip(rng), glm::normalize(Vec3(tip(rng), 0.0f, tip(rng)) + Vec3(0.01f, 0, 0)));
        GameObject* c = GameCoin("Coin_" + std::to_string(i), {x(rng), 2.6f, z(rng)}, q);
        c->GetComponent<Rigidbody>()->SetVelocity({0.0f, -8.0f, 0.0f});
        rain.push_back(c);
        Run(0.1f);
    }
    Run(4.0f);
    for (GameObject* c : rain) {
        SCOPED_TRACE(c->name());
        Vec3 p = c->transform().position();
        EXPECT_GT(p.y, kGameCoinHeight * 0.5f - 0.01f) << "sank into or fell through the table";
        EXPECT_LT(std::abs(p.x), 3.0f) << "fell off the table";
        EXPECT_LT(std::abs(p.z), 4.0f) << "fell off the table";
    }
    for (size_t i = 0; i < rain.size(); ++i)
        for (size_t j = i + 1; j < rain.size(); ++j)
            EXPECT_LT(Overlap(rain[i], rain[j]), 0.004f) << rain[i]->name() << " sank into " << rain[j]->name();
}

// A push-all stack: 160 coins in 32 columns of five, released together from the height the stack
// rises to. They land and spread over the table without sinking into each other or bursting apart.
TEST_F(CoinPhysicsTest, ReleasedStackOfColumnsLandsWithoutOverlap) {
    Table(0.5f);
    std::vector<GameObject*> coins;
    for (int column = 0; column < 32; ++column)
        for (int level = 0; level < 5; ++level) {
            float x = -1.9f + 0.54f * (column % 8), z = -0.8f + 0.54f * (column / 8);
            coins.push_back(GameCoin("Coin_" + std::to_string(column) + "_" + std::to_string(level),
                                     {x, 0.926f + level * (kGameCoinHeight + 0.002f), z}));
        }
    Run(6.0f);
    float highest = 0.0f, worst = 0.0f;
    for (GameObject* c : coins) {
        Vec3 p = c->transform().position();
        highest = std::max(highest, p.y);
        EXPECT_GT(p.y, kGameCoinHeight * 0.5f - 0.005f) << c->name() << " sank into the table";
        EXPECT_LT(glm::length(Vec3(p.x, 0.0f, p.z)), 3.0f) << c->name() << " burst away";
    }
    for (size_t i = 0; i < coins.size(); ++i)
        for (size_t j = i + 1; j < coins.size(); ++j) worst = std::max(worst, Overlap(coins[i], coins[j]));
    EXPECT_LT(worst, 0.001f) << "two coins intersect after landing";
    EXPECT_LT(highest, 5 * kGameCoinHeight) << "the columns should have come down";
}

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

struct Slide {
    const char* name;
    bool onCoin;  // across a coin lying on the table, or across the table
    float speed;
};

class SlideTest : public CoinPhysicsTest, public ::testing::WithParamInterface<Slide> {};

// A game coin slid flat stops where sliding friction stops it: v^2 / 2ug, with u the product of
// the two surfaces' friction, measured against what it slides on.
TEST_P(SlideTest, SlidCoinStopsWhereFrictionStopsIt) {
    const Slide& slide = GetParam();
    GameObject* table = Table();
    GameObject* below = slide.onCoin ? GameCoin("Below", {0.0f, kGameCoinHeight * 0.5f, 0.0f}) : nullptr;
    GameObject* coin = GameCoin("Slider", {0.0f, kGameCoinHeight * (slide.onCoin ? 1.5f : 0.5f), 0.0f});
    Run(0.5f);
    const Vec3 start = coin->transform().position() - (below ? below->transform().position() : Vec3(0.0f));
    coin->GetComponent<Rigidbody>()->SetVelocity({slide.speed, 0.0f, 0.0f});

    Run(2.0f);

    const float mu = coin->GetComponent<Collider>()->friction *
                     (below ? below->GetComponent<Collider>() : table->GetComponent<Collider>())->friction;
    const float expected = slide.speed * slide.speed / (2.0f * mu * 9.81f);
    const Vec3 end = coin->transform().position() - (below ? below->transform().position() : Vec3(0.0f));
    EXPECT_NEAR(end.x - start.x, expected, expected * 0.1f);
    EXPECT_LT(std::abs(end.z - start.z), 0.01f) << "the coin veered";
    EXPECT_LT(glm::length(coin->GetComponent<Rigidbody>()->velocity()), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, SlideTest,
                         ::testing::Values(Slide{"AcrossTheTable", false, 2.0f}, Slide{"AcrossACoin", true, 0.7f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A coin spun flat on the table is held by friction over its face: it stops turning well within a
// second (its angular drag alone would leave it a fifth of its spin), but not at once.
TEST_F(CoinPhysicsTest, SpunCoinStopsTurning) {
    Table();
    GameObject* coin = GameCoin("Spinner", {0.0f, kGameCoinHeight * 0.5f, 0.0f});
    Run(0.5f);
    auto* rb = coin->GetComponent<Rigidbody>();
    rb->SetAngularVelocity({0.0f, 10.0f, 0.0f});
    Run(0.2f);
    EXPECT_GT(rb->angularVelocity().y, 3.0f) << "friction should not stop a spin at once";
    Run(0.8f);
    EXPECT_LT(glm::length(rb->angularVelocity()), 0.05f) << "still turning";
    EXPECT_LT(glm::length(Vec3(coin->transform().position().x, 0.0f, coin->transform().position().z)), 0.01f)
        << "a spin on the spot should not walk";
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

// How long a coin lying still on the table waits before it sleeps: the settled time while none of its
// contacts sinks in deeper than the slop, the full time when they all count as deeper (a negative slop),
// and the full time when the settled time is no shorter.
struct SleepWait {
    const char* name;
    float settledSleepTime;
    float settledDepth;
    float expectedWait;
    friend void PrintTo(const SleepWait& c, std::ostream* os) { *os << c.name; }
};
class SleepWaitTest : public PhysicsTest, public ::testing::WithParamInterface<SleepWait> {};

TEST_P(SleepWaitTest, StillCoinSleepsAfterItsWait) {
    const SleepWait& c = GetParam();
    PhysicsSettings settings;
    settings.sleepTime = 0.6f;
    settings.settledSleepTime = c.settledSleepTime;
    settings.settledDepth = c.settledDepth;
    World().Reset(settings);
    Table();
    auto* rb = Coin("Coin", {0.0f, kCoinHeight * 0.5f, 0.0f})->GetComponent<Rigidbody>();
    int steps = 0;
    while (!rb->IsSleeping() && steps < 200) World().Step(), ++steps;
    EXPECT_NEAR(steps * Time::fixedDeltaTime, c.expectedWait, 0.06f);
}

INSTANTIATE_TEST_SUITE_P(Rules, SleepWaitTest,
                         ::testing::Values(SleepWait{"Settled", 0.3f, 0.001f, 0.3f},
                                           SleepWait{"PressedIn", 0.3f, -0.01f, 0.6f},
                                           SleepWait{"NoShorterTime", 0.6f, 0.0005f, 0.6f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
