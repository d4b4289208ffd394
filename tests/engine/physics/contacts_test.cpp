// Contacts and triggers: a kinematic pusher shoves coins over the front edge into the collector
// volume (one trigger-enter per coin, with its name and tag), collision-enter on the "floor",
// callbacks stop for objects destroyed or deactivated inside one, and the layer matrix.
#include "PhysicsFixture.h"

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
