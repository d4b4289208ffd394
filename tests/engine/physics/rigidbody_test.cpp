// Rigidbody settings: gravity switches, frozen rotation, damping, teleports through the
// Transform, pushes, leaving and re-entering the world, and prefab fields.
#include "PhysicsFixture.h"

#include "engine/core/Log.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Prefab.h"

#include <nlohmann/json.hpp>

using namespace engine;
using namespace physics_test;

namespace {

// Changes a Rigidbody, or its object's Transform, between fixed steps and compares pose, velocity
// or sleep state with a value worked out by hand. The motion tests get their objects mostly from
// the fixture, advance them with Run or single World().Step() calls and read the outcome from the
// Transform and the component. Their expected numbers rest on steps of 0.02 s, 50 to the second,
// and on gravity of 9.81. The two prefab tests take another path: they build objects from JSON and
// look at the resulting fields, the JSON saved again and the log.
class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, WithoutGravityABodyFloatsAndFallsOnceGravityReturns) {
    GameObject* coin = Coin("Coin", {0.0f, 2.0f, 0.0f}, {.useGravity = false});
    auto* rb = coin->GetComponent<Rigidbody>();
    Run(1.0f);
    EXPECT_NEAR(coin->transform().position().y, 2.0f, 1e-4f);

    rb->SetUseGravity(true);
    Run(0.5f);
    // Free fall over 0.5 s is 0.5 * 9.81 * 0.25 = 1.23 m; the test asks for 80 % of that, so the
    // coin must be below about 1.02. A body that stayed asleep after the switch would fail here.
    EXPECT_LT(coin->transform().position().y, 2.0f - 0.5f * 9.81f * 0.25f * 0.8f);

    // World gravity turned off holds every body that uses it.
    World().SetGravity(Vec3(0.0f));
    // Zero gravity only stops the acceleration, so the speed gained in the fall has to be cleared
    // or the coin would drift on downwards.
    rb->SetVelocity(Vec3(0.0f));
    float y = coin->transform().position().y;
    Run(0.5f);
    EXPECT_NEAR(coin->transform().position().y, y, 1e-4f);
}

TEST_F(RigidbodyTest, FrozenRotationKeepsACoinOnItsRimFromTipping) {
    Table();
    auto standOnRim = [&](const std::string& name, float x, bool frozen) {
        GameObject* c = Coin(name, {x, kCoinRadius + 0.001f, 0.0f});
        // At 80 degrees about x the coin is 10 degrees short of upright, so the free one has a
        // definite side to fall to.
        c->transform().SetLocalEulerAngles({80.0f, 0.0f, 0.0f});  // nearly on edge, leaning
        c->GetComponent<Rigidbody>()->SetFreezeRotation(frozen);
        return c;
    };
    GameObject* frozen = standOnRim("Frozen", -1.0f, true);
    GameObject* free = standOnRim("Free", 1.0f, false);
    Quat before = frozen->transform().rotation();
    Run(2.0f);

    // q and -q are the same rotation, hence the abs. The dot product is the cosine of half the
    // angle between the two, so 0.9999 allows a turn of about 1.6 degrees.
    EXPECT_GT(std::abs(glm::dot(frozen->transform().rotation(), before)), 0.9999f);
    EXPECT_LT(Tilt(free), 1e-2f) << "the free coin falls flat";
    EXPECT_TRUE(frozen->GetComponent<Rigidbody>()->freezeRotation());
}

TEST_F(RigidbodyTest, DampingSlowsAsDragPerSecond) {
    // v' = v / (1 + dt * drag) per step: after one second at drag 0.8, 50 steps.
    GameObject* coin = Coin("Coin", {0.0f, 5.0f, 0.0f}, {.linearDamping = 0.8f, .useGravity = false});
    coin->GetComponent<Rigidbody>()->SetVelocity({4.0f, 0.0f, 0.0f});
    Run(1.0f);
    // 1.016 to the power of -50 is about 0.452, which leaves 1.81 of the 4 m/s. Drag read as the
    // fraction lost per second would leave 0.8, far outside the tolerance.
    float expected = 4.0f * std::pow(1.0f / (1.0f + 0.02f * 0.8f), 50.0f);
    EXPECT_NEAR(coin->GetComponent<Rigidbody>()->velocity().x, expected, 0.02f);
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsTheBody) {
    Table();
    GameObject* coin = Coin("Coin", {0.0f, kCoinHeight * 0.5f, 0.0f});
    Run(1.0f);
    // Only the field is written and no setter runs, so the step itself has to notice the new pose
    // and carry it over to the body.
    coin->transform().localPosition = {1.0f, 0.5f, -1.0f};  // the way a pool puts a coin back
    World().Step();
    Vec3 p = coin->transform().position();
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.z, -1.0f, 1e-4f);
    // One step of gravity lowers the coin by only about 4 mm (9.81 * 0.02 * 0.02), so the check is
    // a plain less-than.
    EXPECT_LT(p.y, 0.5f) << "and it is simulated from there";

    auto* rb = coin->GetComponent<Rigidbody>();
    rb->SetPosition({-1.0f, 1.0f, 1.0f});
    EXPECT_FALSE(rb->IsSleeping());
    // The fall of about 1 m takes some 0.45 s; the rest of the time lets the coin settle flat on
    // the table.
    Run(1.5f);
    EXPECT_NEAR(coin->transform().position().x, -1.0f, 1e-3f);
    EXPECT_NEAR(coin->transform().position().y, kCoinHeight * 0.5f, 0.005f);
}

// Game code that sets a resting body's pose every frame (the cash bubble turns to face the camera):
// turning a ball where it lies moves nothing, so it falls asleep like any resting body; moving it,
// or turning anything else, is a teleport that keeps it awake.
TEST_F(RigidbodyTest, ABallTurnedWhereItLiesStillSleeps) {
    struct Case {
        const char* name;
        bool ball;
        bool move;
        bool sleeps;
    };
    const Case cases[] = {{"ball turned", true, false, true},
                          {"ball moved", true, true, false},
                          {"coin turned", false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a fresh world by calling the fixture's hooks by hand. The framework
        // calls them around the whole test as well, so SetUp and TearDown must each bear running
        // twice in a row.
        SetUp();
        Table();
        GameObject* o = c.ball ? GameObject::Create("Ball") : Coin("Coin", {0.0f, kCoinHeight * 0.5f, 0.0f});
        if (c.ball) {
            o->transform().localPosition = {0.0f, 0.3f, 0.0f};
            o->AddComponent<Rigidbody>(RigidbodyDef{.angularDamping = 0.8f});
            o->AddComponent<SphereCollider>(0.3f);
        }
        Run(1.0f);  // at rest
        for (int step = 0; step < 100; ++step) {
            // The angle is absolute, not added to the last one: step 0 sets no turn and step 99
            // sets 0.99 rad, the value expected below.
            o->transform().localRotation = glm::angleAxis(0.01f * static_cast<float>(step), Vec3(0, 1, 0));
            // A tenth of a millimetre per step, 1 cm in all, so even a very small move has to
            // count as a teleport.
            if (c.move) o->transform().localPosition.x += 1e-4f;
            World().Step();
        }
        EXPECT_EQ(o->GetComponent<Rigidbody>()->IsSleeping(), c.sleeps);
        EXPECT_NEAR(glm::angle(o->transform().rotation()), 0.99f, 1e-3f) << "the body keeps the turn it was given";
        TearDown();
    }
}

TEST_F(RigidbodyTest, VelocityAndKindSetWhileInactiveApplyWhenTheObjectWakes) {
    // The pool's way: take an inactive kinematic coin, aim it, switch it to simulated, activate.
    GameObject* coin = Coin("Coin", {0.0f, 3.0f, 0.0f}, {.isKinematic = true});
    coin->SetActive(false);
    auto* rb = coin->GetComponent<Rigidbody>();
    // Set while the coin is both inactive and kinematic, so the component has to hold the velocity
    // until a simulated body exists to take it.
    rb->SetVelocity({0.0f, -8.0f, 0.0f});
    rb->SetIsKinematic(false);
    Run(0.2f);
    EXPECT_EQ(World().BodyCount(), 0);
    EXPECT_NEAR(coin->transform().position().y, 3.0f, 1e-6f);

    coin->SetActive(true);
    World().Step();
    // Gravity acts within the first step: -8 - 0.196 = -8.196. The position then moves with the
    // new speed, 0.02 * 8.2 = 0.16 m down from 3.
    EXPECT_NEAR(rb->velocity().y, -8.0f - 9.81f * 0.02f, 0.01f);
    EXPECT_NEAR(coin->transform().position().y, 3.0f - 0.02f * 8.1f, 0.01f);

    // Leaving the world keeps the motion on the component.
    coin->SetActive(false);
    EXPECT_LT(rb->velocity().y, -8.0f);
    // Overwrites the kept fall speed while the coin is out of the world; after one step only that
    // step's gravity, -0.196, may show.
    rb->SetVelocity(Vec3(0.0f));
    coin->SetActive(true);
    World().Step();
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.02f, 0.01f);
}

TEST_F(RigidbodyTest, ExplosionPushesAwayAndUpWithFallOff) {
    GameObject* near = Coin("Near", {1.0f, 0.0f, 0.0f}, {.useGravity = false});
    GameObject* far = Coin("Far", {3.0f, 0.0f, 0.0f}, {.useGravity = false});
    GameObject* outside = Coin("Outside", {5.0f, 0.0f, 0.0f}, {.useGravity = false});
    World().Step();
    // The blast has a radius of 4 around the origin, so the coins at 1 and 3 are inside and the
    // one at 5 is not. They lie level with the centre and have no gravity, so any upward speed
    // comes from the upwards modifier of 1.
    for (GameObject* c : {near, far, outside})
        c->GetComponent<Rigidbody>()->AddExplosionForce(4.0f, {0.0f, 0.0f, 0.0f}, 4.0f, 1.0f, ForceMode::VelocityChange);
    // Read without a step in between, so a VelocityChange push has to show in velocity() at once.
    Vec3 vNear = near->GetComponent<Rigidbody>()->velocity();
    Vec3 vFar = far->GetComponent<Rigidbody>()->velocity();
    EXPECT_GT(vNear.x, 0.0f);
    EXPECT_GT(vNear.y, 0.0f) << "the upwards modifier lifts";
    EXPECT_GT(glm::length(vNear), glm::length(vFar));
    EXPECT_EQ(outside->GetComponent<Rigidbody>()->velocity(), Vec3(0.0f));
}

TEST_F(RigidbodyTest, ImpulseAndForceModesScaleByMass) {
    struct Case { ForceMode mode; float mass; float expectedVelocity; };
    // The same push of 2 along x on a mass of 2: Impulse divides by mass (1), VelocityChange
    // ignores it (2), Force acts for one step and divides (0.02), Acceleration acts for one step
    // and ignores mass (0.04).
    const Case cases[] = {
        {ForceMode::Impulse, 2.0f, 1.0f},
        {ForceMode::VelocityChange, 2.0f, 2.0f},
        {ForceMode::Force, 2.0f, 2.0f * 0.02f / 2.0f},
        {ForceMode::Acceleration, 2.0f, 2.0f * 0.02f},
    };
    for (const Case& c : cases) {
        GameObject* o = Coin("Coin", {0.0f, 0.0f, 0.0f}, {.mass = c.mass, .useGravity = false});
        World().Step();
        o->GetComponent<Rigidbody>()->AddForce({2.0f, 0.0f, 0.0f}, c.mode);
        World().Step();
        EXPECT_NEAR(o->GetComponent<Rigidbody>()->velocity().x, c.expectedVelocity, 1e-4f) << int(c.mode);
        // The next case puts its coin in the same place, so this one must be gone at once or the
        // two would overlap.
        GameObject::DestroyImmediate(o);
    }
}

TEST_F(RigidbodyTest, PrefabFieldsRoundTrip) {
    RegisterPhysicsComponents();
    nlohmann::json tree = {
        {"name", "Coin"},
        {"components",
         {{{"type", "Rigidbody"}, {"mass", 2.5}, {"linearDamping", 0.8}, {"angularDamping", 0.3},
           {"useGravity", false}, {"isKinematic", true}, {"continuous", false},
           {"constraints", {"FreezeRotationX", "FreezePositionY"}}},
          {{"type", "CylinderCollider"}, {"radius", 0.1}, {"height", 0.02}, {"isTrigger", true},
           {"center", {0, 0.5, 0}}, {"friction", 0.7}, {"restitution", 0.1}, {"margin", 0.002}},
          {{"type", "BoxCollider"}, {"size", {1, 2, 3}}},
          {{"type", "SphereCollider"}, {"radius", 0.25}},
          {{"type", "ConvexCollider"}, {"points", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}}}}};
    GameObject* o = Prefab::FromJson(tree);
    ASSERT_NE(o, nullptr);
    auto* rb = o->GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_FLOAT_EQ(rb->mass(), 2.5f);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezePositionY);
    auto* cyl = o->GetComponent<CylinderCollider>();
    EXPECT_TRUE(cyl->isTrigger);
    EXPECT_EQ(cyl->center, Vec3(0, 0.5f, 0));
    EXPECT_EQ(o->GetComponent<ConvexCollider>()->points.size(), 4u);

    nlohmann::json saved = Prefab::ToJson(*o);
    GameObject* copy = Prefab::FromJson(saved);
    // Compared with the first save rather than the input tree, because saving may order things
    // differently, as the constraints below show.
    EXPECT_EQ(Prefab::ToJson(*copy)["components"], saved["components"]);
    // The input listed FreezeRotationX first; the saved list has FreezePositionY first, so the
    // order comes from the writer and not from the prefab.
    EXPECT_EQ(saved["components"][0]["constraints"], nlohmann::json({"FreezePositionY", "FreezeRotationX"}));
}

TEST_F(RigidbodyTest, BadPrefabFieldsAreLoggedAndKeepDefaults) {
    RegisterPhysicsComponents();
    // Has to exist before the prefab is loaded, since the messages checked below come from loading
    // it.
    LogCapture logs;
    // Each bad field fails in its own way: a negative mass, an unknown constraint name, text where
    // a size belongs and a point with two coordinates instead of three.
    nlohmann::json tree = {
        {"name", "Coin"},
        {"components",
         {{{"type", "Rigidbody"}, {"mass", -1}, {"constraints", {"FreezeEverything"}}},
          {{"type", "BoxCollider"}, {"size", "big"}},
          {{"type", "ConvexCollider"}, {"points", {{0, 0}}}}}}};
    GameObject* o = Prefab::FromJson(tree);
    ASSERT_NE(o, nullptr);
    EXPECT_FLOAT_EQ(o->GetComponent<Rigidbody>()->mass(), 1.0f);
    EXPECT_EQ(o->GetComponent<BoxCollider>()->size, Vec3(1.0f));
    // The short point is dropped rather than filled up with a zero, which leaves the hull with no
    // points for the step below.
    EXPECT_TRUE(o->GetComponent<ConvexCollider>()->points.empty());
    EXPECT_TRUE(logs.Contains("Rigidbody.mass"));
    EXPECT_TRUE(logs.Contains("FreezeEverything"));
    EXPECT_TRUE(logs.Contains("BoxCollider.size"));
    // A hull without points makes no body, and says so, rather than crashing the step.
    World().Step();
    EXPECT_TRUE(logs.Contains("ConvexCollider"));
}

}  // namespace
