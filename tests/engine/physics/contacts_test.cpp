// Contacts and triggers: a kinematic pusher shoves coins over the front edge into the collector
// volume (one trigger-enter per coin, with its name and tag), a pile under a hundred strokes loses
// no coin through the table or the plate, collision-enter on the "floor", callbacks stop for
// objects destroyed or deactivated inside one, and the layer matrix.
#include "PhysicsFixture.h"

#include <cmath>
#include <random>
#include <set>

using namespace engine;
using namespace physics_test;

namespace {

class ContactsTest : public PhysicsTest {};

// The table runs from z = +3 (back) to z = -3 (front edge); forward is -z.
TEST_F(ContactsTest, PusherShovesCoinsOverTheEdgeIntoTheCollector) {
    Table(0.2f, {6.0f, 0.0f, 6.0f});
    GameObject* collector = Trigger("getTrigger", {6.0f, 0.6f, 1.5f}, {0.0f, -1.0f, -3.8f});
    auto* heardByCollector = collector->AddComponent<Recorder>();

    GameObject* pusher = Box("Pusher", {6.0f, 0.4f, 1.0f}, {0.0f, 0.2f, 2.0f});
    pusher->AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});

    std::vector<GameObject*> coins;
    std::vector<Recorder*> heardByCoin;
    for (int i = 0; i < 6; ++i) {
        GameObject* c = Coin("Coin_" + std::to_string(i), {-1.5f + 0.6f * i, kCoinHeight * 0.5f, 0.6f - 0.3f * (i % 2)});
        coins.push_back(c);
        heardByCoin.push_back(c->AddComponent<Recorder>());
    }
    Run(0.5f);

    // Sweep forward at 1.2 m/s the way an animation moves the plate: only its Transform changes.
    for (int i = 0; i < 250; ++i) {
        Vec3 p = pusher->transform().localPosition;
        pusher->transform().localPosition = {p.x, p.y, std::max(p.z - 1.2f * Time::fixedDeltaTime, -2.4f)};
        World().Step();
    }

    for (size_t i = 0; i < coins.size(); ++i) {
        SCOPED_TRACE(coins[i]->name());
        EXPECT_EQ(heardByCollector->Count("trigger:" + coins[i]->name()), 1);
        EXPECT_EQ(heardByCoin[i]->Count("trigger:getTrigger"), 1);
    }
    ASSERT_EQ(heardByCollector->triggers.size(), coins.size());
    for (const TriggerContact& t : heardByCollector->triggers) {
        EXPECT_EQ(t.tag(), "Coin");
        EXPECT_NE(t.rigidbody, nullptr);
    }
    // A kinematic plate is pushed by nothing and stays where the animation put it.
    EXPECT_NEAR(pusher->transform().position().y, 0.2f, 1e-5f);
}

// The game's table and plate, a pile of its coins in front of the plate, the plate
// sweeping its stroke (4.4 -> 2.8 -> 4.4 in 4 s) a hundred times while a coin is dropped at the back
// every second, the way a tap drops it (a hundred new ones, then those that fell off again).
TEST_F(ContactsTest, PileUnderAHundredStrokesLosesNoCoinThroughTheTableOrThePlate) {
    Box("Board", {5.0f, 0.5f, 6.5f}, {0.0f, -0.25f, 0.25f})->GetComponent<BoxCollider>()->friction = 0.35f;
    Box("WallLeft", {0.2f, 1.9f, 4.1f}, {-2.6f, 0.7f, 0.65f});
    Box("WallRight", {0.2f, 1.9f, 4.1f}, {2.6f, 0.7f, 0.65f});
    Box("BackWall", {5.4f, 1.36f, 0.2f}, {0.0f, 1.3f, 2.6f});
    const Vec3 plateSize{4.96f, 0.6f, 4.4f};
    const float plateY = 0.3f;
    GameObject* plate = Box("Plate", plateSize, {0.0f, plateY, 4.4f});
    plate->AddComponent<Rigidbody>(RigidbodyDef{.useGravity = false, .isKinematic = true});
    plate->GetComponent<BoxCollider>()->friction = 0.25f;

    std::mt19937 rng(9);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<GameObject*> coins;
    const float h = kGameCoinHeight;
    for (int i = 0; i < 120; ++i) {
        int layer = i / 50, k = i % 50;
        coins.push_back(GameCoin("Coin_" + std::to_string(i),
                                 {-1.9f + 0.53f * (k % 8) + 0.15f * layer, h * 0.5f + 0.01f + layer * (h + 0.01f),
                                  -2.0f + 0.55f * (k / 8) + 0.15f * layer}));
    }

    int sunk = 0, inPlate = 0, fellOff = 0;
    std::vector<GameObject*> fallen;
    auto drop = [&](GameObject* c) {
        c->GetComponent<Rigidbody>()->SetUseGravity(true);
        c->transform().SetPosition({-2.0f + 4.0f * unit(rng), 2.6f, 1.2f});
        c->GetComponent<Rigidbody>()->SetVelocity({0.0f, -8.0f, 0.0f});
    };
    const int steps = 100 * 200;  // a stroke takes 4 s
    for (int step = 0; step < steps; ++step) {
        if (step % 50 == 0) {
            if (coins.size() < 200) {
                coins.push_back(GameCoin("Coin_" + std::to_string(coins.size()), {0.0f, 2.6f, 1.2f}));
                drop(coins.back());
            } else if (!fallen.empty()) {
                drop(fallen.back());
                fallen.pop_back();
            }
        }
        float t = std::fmod(step * Time::fixedDeltaTime, 4.0f);
        float plateZ = 4.4f - 1.6f * (t < 2.0f ? t / 2.0f : (4.0f - t) / 2.0f);
        plate->transform().localPosition.z = plateZ;
        World().Step();
        for (GameObject* c : coins) {
            Vec3 p = c->transform().position();
            bool overBoard = std::abs(p.x) < 2.5f - kCoinRadius && p.z > -3.0f + kCoinRadius && p.z < 3.5f;
            // A hard landing may press a coin into the table for a step; through it, never.
            if (overBoard && p.y < 0.0f && p.y > -2.0f)
                ++sunk, ADD_FAILURE() << c->name() << " went through the table at step " << step << ", at " << p.x << ", " << p.y << ", " << p.z;
            Vec3 q = p - Vec3(0.0f, plateY, plateZ);
            if (std::abs(q.x) < plateSize.x * 0.5f - 0.02f && std::abs(q.y) < plateSize.y * 0.5f - 0.02f &&
                std::abs(q.z) < plateSize.z * 0.5f - 0.02f)
                ++inPlate, ADD_FAILURE() << c->name() << " got inside the plate at step " << step;
            if (sunk + inPlate > 3) return;
            if (p.y < -1.0f && p.y > -2.0f) {  // over the edge: parked below, to be dropped again
                ++fellOff;
                c->transform().SetPosition({0.0f, -50.0f - fellOff, 0.0f});
                c->GetComponent<Rigidbody>()->SetVelocity({0.0f, 0.0f, 0.0f});
                c->GetComponent<Rigidbody>()->SetUseGravity(false);
                fallen.push_back(c);
            }
        }
    }
    EXPECT_EQ(sunk, 0);
    EXPECT_EQ(inPlate, 0);
    Run(4.0f);
    for (GameObject* c : coins) {
        Vec3 p = c->transform().position();
        if (std::abs(p.x) < 2.5f - kCoinRadius && p.z > -3.0f + kCoinRadius && p.z < 3.5f && p.y > -2.0f)
            EXPECT_GT(p.y, h * 0.5f - 0.003f) << c->name() << " rests sunk into the table";
    }
    EXPECT_GT(fellOff, 50) << "the plate should keep pushing coins over the edge";
    EXPECT_GT(World().BodyCount(), 150);
}

TEST_F(ContactsTest, PushedCoinMovesWithThePlate) {
    Table(0.2f, {6.0f, 0.0f, 6.0f});
    GameObject* pusher = Box("Pusher", {6.0f, 0.4f, 1.0f}, {0.0f, 0.2f, 1.0f});
    auto* plate = pusher->AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
    GameObject* coin = Coin("Coin", {0.0f, kCoinHeight * 0.5f, 0.0f});
    Run(1.0f);
    ASSERT_TRUE(coin->GetComponent<Rigidbody>()->IsSleeping());

    for (int i = 0; i < 50; ++i) {
        plate->MovePosition(pusher->transform().position() + Vec3(0.0f, 0.0f, -0.8f * Time::fixedDeltaTime));
        World().Step();
    }
    // The plate's front face started 0.24 m behind the coin's rim and travelled 0.8 m.
    float front = pusher->transform().position().z - 0.5f;
    EXPECT_NEAR(coin->transform().position().z, front - kCoinRadius, 0.03f);
    EXPECT_NEAR(coin->GetComponent<Rigidbody>()->velocity().z, -0.8f, 0.15f);
    EXPECT_LT(Tilt(coin), 1e-2f);
}

TEST_F(ContactsTest, CoinLandingOnTheFloorHearsItOnce) {
    GameObject* floor = Box("floor", {10.0f, 0.2f, 10.0f}, {0.0f, -0.1f, 0.0f});
    floor->SetTag("floor");
    auto* heardByFloor = floor->AddComponent<Recorder>();
    GameObject* coin = Coin("Coin", {0.0f, 0.5f, 0.0f});
    auto* heard = coin->AddComponent<Recorder>();
    coin->GetComponent<Rigidbody>()->SetVelocity({0.0f, -3.0f, 0.0f});

    Run(2.0f);

    ASSERT_EQ(heard->collisions.size(), 1u) << "a resting contact must not begin again";
    const Collision& c = heard->collisions.front();
    EXPECT_TRUE(c.CompareTag("floor"));
    EXPECT_EQ(c.name(), "floor");
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_GT(c.normal.y, 0.9f) << "the normal points from the floor to the coin";
    EXPECT_LT(c.relativeVelocity.y, -2.0f) << "the coin was moving down onto the floor";
    EXPECT_EQ(heardByFloor->Count("enter:Coin"), 1);
    EXPECT_EQ(heard->Count("exit:floor"), 0);
}

// What a coin does to itself in its first callback; it must hear nothing afterwards.
enum class Removal { DestroyLater, DestroyNow, Deactivate };

class RemovalInCallbackTest : public ContactsTest, public ::testing::WithParamInterface<Removal> {};

TEST_P(RemovalInCallbackTest, ObjectHearsNoMoreCallbacks) {
    // The coin falls through a trigger and lands on a floor within one frame's worth of steps.
    GameObject* floor = Box("floor", {10.0f, 0.2f, 10.0f}, {0.0f, -0.1f, 0.0f});
    auto* heardByFloor = floor->AddComponent<Recorder>();
    GameObject* volume = Trigger("Volume", {2.0f, 0.3f, 2.0f}, {0.0f, 0.15f, 0.0f});
    auto* heardByVolume = volume->AddComponent<Recorder>();
    GameObject* coin = Coin("Coin", {0.0f, 0.45f, 0.0f});
    auto* heard = coin->AddComponent<Recorder>();
    coin->GetComponent<Rigidbody>()->SetVelocity({0.0f, -6.0f, 0.0f});
    Removal removal = GetParam();
    int calls = 0;
    heard->onAny = [&](Recorder&) {
        if (++calls > 1) return;
        if (removal == Removal::DestroyLater) GameObject::Destroy(coin);
        if (removal == Removal::DestroyNow) GameObject::DestroyImmediate(coin);
        if (removal == Removal::Deactivate) coin->SetActive(false);
    };

    Run(1.0f);  // the deferred destroy has not run: there is no frame end in these steps

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(heardByVolume->Count("trigger:Coin"), 1) << "the other side of the first event still hears it";
    EXPECT_EQ(heardByFloor->Count("enter:Coin"), removal == Removal::DestroyLater ? 1 : 0)
        << "a coin waiting for its destroy still collides, but only the floor hears it";
}

INSTANTIATE_TEST_SUITE_P(Removals, RemovalInCallbackTest,
                         ::testing::Values(Removal::DestroyLater, Removal::DestroyNow, Removal::Deactivate));

TEST_F(ContactsTest, DestroyedObjectLeavesTheWorldAtTheDeferredDestroy) {
    Table();
    GameObject* coin = Coin("Coin", {0.0f, 0.2f, 0.0f});
    Run(0.1f);
    ASSERT_EQ(World().BodyCount(), 2);
    GameObject::Destroy(coin);
    Scene::FlushDestroyed();
    EXPECT_EQ(World().BodyCount(), 1);
    Run(0.1f);  // and the world steps on without it
}

TEST_F(ContactsTest, LayerMatrixExcludesPairs) {
    constexpr int kCoins = 8, kWall = 9, kOther = 10;
    World().IgnoreLayerCollision(kCoins, kWall);
    EXPECT_TRUE(World().GetIgnoreLayerCollision(kWall, kCoins));
    EXPECT_FALSE(World().GetIgnoreLayerCollision(kCoins, kOther));

    GameObject* wallShelf = Box("Wall", {1.0f, 0.1f, 1.0f}, {-1.0f, -0.05f, 0.0f});
    wallShelf->SetLayer(kWall);
    GameObject* otherShelf = Box("Other", {1.0f, 0.1f, 1.0f}, {1.0f, -0.05f, 0.0f});
    otherShelf->SetLayer(kOther);
    GameObject* wallTrigger = Trigger("WallTrigger", {1.0f, 0.5f, 1.0f}, {-1.0f, 0.5f, 0.0f});
    wallTrigger->SetLayer(kWall);
    auto* heardByTrigger = wallTrigger->AddComponent<Recorder>();

    GameObject* through = Coin("Through", {-1.0f, 1.0f, 0.0f});
    through->SetLayer(kCoins);
    GameObject* resting = Coin("Resting", {1.0f, 1.0f, 0.0f});
    resting->SetLayer(kCoins);
    Run(1.0f);

    EXPECT_LT(through->transform().position().y, -1.0f) << "coins and the wall layer do not collide";
    EXPECT_NEAR(resting->transform().position().y, kCoinHeight * 0.5f, 0.005f);
    EXPECT_TRUE(heardByTrigger->heard.empty()) << "nor meet as triggers";

    // Changing an object's layer at run time re-filters its pairs.
    World().IgnoreLayerCollision(kCoins, kWall, false);
    GameObject* second = Coin("Second", {-1.0f, 1.0f, 0.0f});
    second->SetLayer(kCoins);
    Run(1.0f);
    EXPECT_NEAR(second->transform().position().y, kCoinHeight * 0.5f, 0.005f);
    EXPECT_EQ(heardByTrigger->Count("trigger:Second"), 1);
}

}  // namespace
