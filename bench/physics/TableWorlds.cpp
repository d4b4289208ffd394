/*
 * Builds the same coin table in two physics worlds, the engine's own and a plain Bullet one,
 * behind one interface so that their steps can be compared. The places come from CoinPlaces, and
 * both tables copy them into bodies on construction, so equal places give equal starts. After
 * that, Step sets the plate's z and advances one fixed step, and Figures reads the bodies back.
 * The engine's table lives in the process-wide scene, clock and physics world, while the Bullet
 * table owns all its parts. Component updates are not part of Step and run only through
 * UpdateOurComponents.
 */
#include "TableWorlds.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <random>

using namespace engine;

namespace physics_bench {
namespace {

// ---- The table (world units, as the table prefab lays it out) ------------------------------

constexpr float kCoinScale = 2.6f;
constexpr float kCoinRadius = 0.1f * kCoinScale;
constexpr float kCoinHeight = 0.03f * kCoinScale;
constexpr float kCoinMargin = 0.005f;
constexpr float kCoinFriction = 0.4f;
constexpr float kCoinAngularDrag = 0.8f;

struct Block {
    const char* name;
    Vec3 size, centre;
    float friction;
};

// The board's top is at y 0 and its front edge at z -3.0 (0.25 - 3.25). The side walls' inner
// faces stand at x -2.5 and 2.5, and the back wall's bottom is at y 0.62, which leaves 0.02 for
// the plate to pass under.
constexpr Block kBlocks[] = {
    {"Board", {5.0f, 0.5f, 6.5f}, {0.0f, -0.25f, 0.25f}, 0.35f},
    {"WallLeft", {0.2f, 1.9f, 4.1f}, {-2.6f, 0.7f, 0.65f}, 0.5f},
    {"WallRight", {0.2f, 1.9f, 4.1f}, {2.6f, 0.7f, 0.65f}, 0.5f},
    {"BackWall", {5.4f, 1.36f, 0.2f}, {0.0f, 1.3f, 2.6f}, 0.5f},
    {"Destroy", {5.4f, 0.2f, 1.5f}, {0.0f, -1.7f, -3.75f}, 0.5f},  // the collector tray under the edge
};
// With its centre at y 0.3 the plate spans y 0 to 0.6, so it slides along the board's top. Its
// front face is 2.2 ahead of its centre: at z 2.2 when drawn back, at 0.6 when fully out.
constexpr Vec3 kPlateSize{4.96f, 0.6f, 4.4f};
constexpr float kPlateY = 0.3f, kPlateFriction = 0.25f;

// The plate's z in the normal clip: straight from 4.4 to 2.8 in 2 s and back.
float PlateZ(bool pushing, int pushStep) {
    // The resting place equals push step 0, so the plate does not jump when pushing begins.
    if (!pushing) return 4.4f;
    float t = std::fmod(pushStep * kStep, 4.0f);
    // u is the share of the stroke, rising then falling: 1 s and 3 s both give 0.5, hence z 3.6.
    float u = t < 2.0f ? t / 2.0f : (4.0f - t) / 2.0f;
    return 4.4f - 1.6f * u;
}

// A coin counts once its centre is past the board's front edge and below its top. Returned as 0 or
// 1 so callers can sum it.
int OffTheEdge(const Vec3& p) { return p.z < -3.0f && p.y < -0.1f ? 1 : 0; }

// ---- Our world --------------------------------------------------------------------------------

// What the game's table item does on every coin: hears contacts, fades the drop damping and
// copies its pose every frame.
class Item : public Component, public PhysicsListener {
    ENGINE_COMPONENT(Item)
public:
    int hits = 0;
    Vec3 pos{0.0f}, rotation{0.0f}, scale{1.0f};
    void OnCollisionEnter(const Collision&) override { ++hits; }
    void Update() override {
        // Looked up once and kept. The result is used unchecked, so an Item needs a Rigidbody on
        // the same object.
        if (!rb_) rb_ = gameObject()->GetComponent<Rigidbody>();
        if (rb_->linearDamping() > 0.0f)
            rb_->SetLinearDamping(std::max(0.0f, rb_->linearDamping() - 0.03f * Time::deltaTime));
        pos = transform().position();
        rotation = transform().localEulerAngles();
        scale = transform().localScale;
    }

private:
    Rigidbody* rb_ = nullptr;
};

// Only one can be in use at a time, because building or destroying one resets the shared scene and
// physics world.
class OurTable final : public TableWorld {
public:
    explicit OurTable(const std::vector<Place>& places) {
        Scene::Reset();
        Time::Reset();
        PhysicsWorld::Get().Reset();
        for (const Block& b : kBlocks) {
            GameObject* o = GameObject::Create(b.name);
            o->transform().localPosition = b.centre;
            o->AddComponent<BoxCollider>(b.size)->friction = b.friction;
        }
        plate_ = GameObject::Create("Plate");
        plate_->transform().localPosition = {0.0f, kPlateY, PlateZ(false, 0)};
        plate_->AddComponent<Rigidbody>(RigidbodyDef{.mass = 100.0f, .useGravity = false, .isKinematic = true});
        plate_->AddComponent<BoxCollider>(kPlateSize)->friction = kPlateFriction;
        for (const Place& p : places) {
            GameObject* c = GameObject::Create("Coin");
            c->transform().localPosition = p.position;
            c->transform().localRotation = p.rotation;
            // The collider below is given in unscaled units, 0.1 by 0.03; this scale brings it to
            // the 0.26 by 0.078 that PlainTable passes directly.
            c->transform().localScale = Vec3(kCoinScale);
            c->AddComponent<Rigidbody>(RigidbodyDef{.angularDamping = kCoinAngularDrag});
            auto* collider = c->AddComponent<CylinderCollider>(0.1f, 0.03f);
            collider->friction = kCoinFriction;
            collider->margin = kCoinMargin;
            c->AddComponent<Item>();
            coins_.push_back(c);
        }
    }
    ~OurTable() override {
        Scene::Reset();
        PhysicsWorld::Get().Reset();
    }
    void Step(bool pushing, int pushStep) override {
        // Moved before the step, so that this step already sees the plate's new place.
        plate_->transform().localPosition.z = PlateZ(pushing, pushStep);
        PhysicsWorld::Get().Step();
    }
    StepFigures Figures() const override {
        // The awake count is the world's own, whereas PlainTable counts its coins alone.
        StepFigures f{PhysicsWorld::Get().AwakeBodyCount(), 0};
        for (GameObject* c : coins_) f.offTheEdge += OffTheEdge(c->transform().position());
        return f;
    }

private:
    GameObject* plate_ = nullptr;
    std::vector<GameObject*> coins_;
};

// ---- The plain Bullet world -------------------------------------------------------------------

class PlainTable final : public TableWorld {
public:
    explicit PlainTable(const std::vector<Place>& places) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        for (const Block& b : kBlocks)
            Add(new btBoxShape({b.size.x * 0.5f, b.size.y * 0.5f, b.size.z * 0.5f}), 0, At(b.centre), b.friction);
        plate_ = Add(new btBoxShape({kPlateSize.x * 0.5f, kPlateSize.y * 0.5f, kPlateSize.z * 0.5f}), 0,
                     At({0.0f, kPlateY, PlateZ(false, 0)}), kPlateFriction);
        plate_->setCollisionFlags(plate_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // A kinematic body gets its velocity from its change of place only while it is not asleep,
        // so the plate must never be deactivated.
        plate_->setActivationState(DISABLE_DEACTIVATION);
        for (const Place& p : places) {
            btRigidBody* coin = Add(new btCylinderShape({kCoinRadius, kCoinHeight * 0.5f, kCoinRadius}), 1.0f,
                                    At(p.position, p.rotation), kCoinFriction);
            coin->setDamping(0.0f, kCoinAngularDrag);
            coins_.push_back(coin);
        }
    }
    ~PlainTable() override {
        // The bodies are destroyed before the world, being declared after it, so they must leave
        // it first or it would hold dangling pointers.
        for (auto& b : bodies_) world_.removeRigidBody(b.get());
    }
    void Step(bool pushing, int pushStep) override {
        btTransform t = plate_->getWorldTransform();
        t.setOrigin({0.0f, kPlateY, PlateZ(pushing, pushStep)});
        plate_->setWorldTransform(t);
        // Time step and fixed step are equal, so each call makes exactly one step.
        world_.stepSimulation(kStep, 1, kStep);
    }
    StepFigures Figures() const override {
        StepFigures f;
        for (btRigidBody* c : coins_) {
            f.awake += c->isActive() ? 1 : 0;
            const btVector3& o = c->getWorldTransform().getOrigin();
            f.offTheEdge += OffTheEdge({o.x(), o.y(), o.z()});
        }
        return f;
    }

private:
    static btTransform At(const Vec3& p, const Quat& q = Quat(1.0f, 0.0f, 0.0f, 0.0f)) {
        return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
    }
    // Takes ownership of the shape. Mass 0 makes a static body with no inertia. The returned
    // pointer stays valid as bodies_ grows, since the vector moves only the owning pointers.
    btRigidBody* Add(btCollisionShape* shape, float mass, const btTransform& at, float friction) {
        shapes_.emplace_back(shape);
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = at;
        info.m_friction = friction;
        bodies_.push_back(std::make_unique<btRigidBody>(info));
        world_.addRigidBody(bodies_.back().get());
        return bodies_.back().get();
    }

    // Declaration order matters: each part points to earlier ones, and destruction runs backwards,
    // bodies before their shapes.
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<btRigidBody*> coins_;
    btRigidBody* plate_ = nullptr;
};

}  // namespace

// The fixed seed makes a smaller count the exact beginning of a larger one. A count of zero or
// less gives an empty list.
std::vector<Place> CoinPlaces(int count) {
    std::mt19937 rng(20240611u);
    std::uniform_real_distribution<float> jitter(-0.004f, 0.004f), unit(0.0f, 1.0f), angle(0.0f, 6.2831853f);
    const float pitch = kCoinRadius * 2.0f + 0.012f;
    const float rowPitch = pitch * 0.87f;
    const float x0 = -2.5f + kCoinRadius + 0.03f, x1 = 2.5f - kCoinRadius - 0.03f;
    const float z0 = -2.9f + kCoinRadius, z1 = 2.1f - kCoinRadius;
    std::vector<Place> out;
    for (int layer = 0; static_cast<int>(out.size()) < count; ++layer) {
        float shiftX = unit(rng) * pitch, shiftZ = unit(rng) * rowPitch;
        // Layer 0 is centred at y 0.049 and each next one 0.093 higher. The 0.015 gap exceeds what
        // two tipped coins can take up, about 0.005 each (0.26 * 0.02), so layers start apart.
        float y = kCoinHeight * 0.5f + 0.01f + layer * (kCoinHeight + 0.015f);
        for (int row = 0; z0 + shiftZ * 0.5f + row * rowPitch <= z1 && static_cast<int>(out.size()) < count; ++row) {
            float z = z0 + shiftZ * 0.5f + row * rowPitch;
            // The offset stays under half a pitch (0.266), and neighbouring rows differ by 0.133.
            // A row thus holds 8 or 9 coins, and a full layer has 10 rows.
            float start = x0 + std::fmod(shiftX + (row % 2) * pitch * 0.5f, pitch) * 0.5f;
            for (float x = start; x <= x1 && static_cast<int>(out.size()) < count; x += pitch) {
                float tip = unit(rng) * 0.02f, around = angle(rng);
                Quat q = glm::angleAxis(tip, Vec3(std::cos(around), 0.0f, std::sin(around)));
                out.push_back({{x + jitter(rng), y, z + jitter(rng)}, q});
            }
        }
    }
    return out;
}

std::unique_ptr<TableWorld> MakeOurTable(const std::vector<Place>& coins) { return std::make_unique<OurTable>(coins); }
std::unique_ptr<TableWorld> MakePlainTable(const std::vector<Place>& coins) { return std::make_unique<PlainTable>(coins); }

// Acts on the shared scene, so it needs a live OurTable. BeginFrame comes first because Item's
// fade reads the frame's delta time.
void UpdateOurComponents(float frameSeconds) {
    Time::BeginFrame(frameSeconds);
    Scene::RunUpdate();
    Scene::RunLateUpdate();
    Scene::FlushDestroyed();
}

}  // namespace physics_bench
