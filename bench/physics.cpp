// The table's physics at 100, 500 and 1000 coins, on the game's own table: the board, side walls,
// back wall and collector tray of the table prefab, and the pusher plate sweeping its normal
// clip (z 4.4 -> 2.8 -> 4.4 in 4 s). The game's coin is a 0.1 x 0.03 cylinder at scale 2.6
// (0.26 m across the radius, 0.078 m thick), 1 kg, friction 0.4, angular drag 0.8.
//
// The coins are dropped in loose layers onto the front of the board, left 3 s to settle with the
// plate still, then pushed; only the pushing steps are timed. Each count runs twice in this
// program: through our PhysicsWorld (components, callbacks, our sleeping and tuning) and through a
// plain Bullet world with default btCylinderShape coins of the same size, mass and places (default
// broadphase, solver, margins and sleeping, one step per fixed step). The figure is the ratio of
// our step time to the plain one; the budget is at most 0.25 at 1000 coins.
//
// Frame500 plays 500 coins at 60 frames a second through the loop's order (fixed steps, then the
// update of every component: each coin runs what the game's table item does every frame) and
// reports milliseconds per frame; the budget is under 4 ms.
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <vector>

using namespace engine;

namespace {

// ---- The table (world units, as the table prefab lays it out) ------------------------------

constexpr float kCoinScale = 2.6f;
constexpr float kCoinRadius = 0.1f * kCoinScale;
constexpr float kCoinHeight = 0.03f * kCoinScale;
constexpr float kCoinMargin = 0.005f;
constexpr float kCoinFriction = 0.4f;
constexpr float kStep = 1.0f / 50.0f;
constexpr int kSettleSteps = 150;  // 3 s with the plate still: what was dropped has come to rest
constexpr int kTimedSteps = 250;   // 5 s of pushing

struct Block {
    const char* name;
    Vec3 size, centre;
    float friction;
};

constexpr Block kBlocks[] = {
    {"Board", {5.0f, 0.5f, 6.5f}, {0.0f, -0.25f, 0.25f}, 0.35f},
    {"WallLeft", {0.2f, 1.9f, 6.5f}, {-2.6f, 0.7f, 0.25f}, 0.5f},
    {"WallRight", {0.2f, 1.9f, 6.5f}, {2.6f, 0.7f, 0.25f}, 0.5f},
    {"BackWall", {5.4f, 1.36f, 0.2f}, {0.0f, 1.3f, 2.6f}, 0.5f},
    {"Destroy", {5.4f, 0.2f, 1.5f}, {0.0f, -1.7f, -3.75f}, 0.5f},  // the collector tray under the edge
};
constexpr Vec3 kPlateSize{4.96f, 0.6f, 4.4f};
constexpr float kPlateY = 0.3f, kPlateFriction = 0.25f;

// The plate's z in the normal clip: straight from 4.4 to 2.8 in 2 s and back.
float PlateZ(int pushStep) {
    float t = std::fmod(pushStep * kStep, 4.0f);
    float u = t < 2.0f ? t / 2.0f : (4.0f - t) / 2.0f;
    return 4.4f - 1.6f * u;
}

struct Place {
    Vec3 position;
    Quat rotation;
};

// Coins dropped in layers over the board in front of the plate, the way a played table packs them:
// each layer a staggered carpet shifted against the one below, each coin nudged and tipped a
// little, so the pile they settle into is not neat columns.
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
        float y = kCoinHeight * 0.5f + 0.01f + layer * (kCoinHeight + 0.015f);
        for (int row = 0; z0 + shiftZ * 0.5f + row * rowPitch <= z1 && static_cast<int>(out.size()) < count; ++row) {
            float z = z0 + shiftZ * 0.5f + row * rowPitch;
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

struct Figures {
    double msPerStep = 0.0;
    double awakeShare = 0.0;
    int overTheEdge = 0;  // coins pushed off the front during the timed steps
};
std::map<std::pair<int, bool>, Figures> gFigures;  // (coins, ours)
double gFrameMs = 0.0;

int CountOverTheEdge(const std::vector<Vec3>& positions) {
    int n = 0;
    for (const Vec3& p : positions) n += p.z < -3.0f && p.y < -0.1f ? 1 : 0;
    return n;
}

// ---- Our world ------------------------------------------------------------------------------

// What the game's table item does on every coin: hears contacts, fades the drop damping and
// copies its pose every frame.
class Item : public Component, public PhysicsListener {
    ENGINE_COMPONENT(Item)
public:
    int hits = 0;
    Vec3 pos{0.0f}, rotation{0.0f}, scale{1.0f};
    void OnCollisionEnter(const Collision&) override { ++hits; }
    void Update() override {
        if (!rb_) rb_ = gameObject()->GetComponent<Rigidbody>();
        if (rb_->linearDamping() > 0.0f) rb_->SetLinearDamping(std::max(0.0f, rb_->linearDamping() - 0.03f * Time::deltaTime));
        pos = transform().position();
        rotation = transform().localEulerAngles();
        scale = transform().localScale;
    }

private:
    Rigidbody* rb_ = nullptr;
};

struct OurTable {
    GameObject* plate = nullptr;
    std::vector<GameObject*> coins;

    explicit OurTable(int count) {
        Scene::Reset();
        Time::Reset();
        PhysicsWorld::Get().Reset();
        for (const Block& b : kBlocks) {
            GameObject* o = GameObject::Create(b.name);
            o->transform().localPosition = b.centre;
            o->AddComponent<BoxCollider>(b.size)->friction = b.friction;
        }
        plate = GameObject::Create("Plate");
        plate->transform().localPosition = {0.0f, kPlateY, PlateZ(0)};
        plate->AddComponent<Rigidbody>(RigidbodyDef{.mass = 100.0f, .useGravity = false, .isKinematic = true});
        plate->AddComponent<BoxCollider>(kPlateSize)->friction = kPlateFriction;
        for (const Place& p : CoinPlaces(count)) {
            GameObject* c = GameObject::Create("Coin");
            c->transform().localPosition = p.position;
            c->transform().localRotation = p.rotation;
            c->transform().localScale = Vec3(kCoinScale);
            c->AddComponent<Rigidbody>(RigidbodyDef{.angularDamping = 0.8f});
            auto* collider = c->AddComponent<CylinderCollider>(0.1f, 0.03f);
            collider->friction = kCoinFriction;
            collider->margin = kCoinMargin;
            c->AddComponent<Item>();
            coins.push_back(c);
        }
        for (int i = 0; i < kSettleSteps; ++i) PhysicsWorld::Get().Step();
    }
    ~OurTable() {
        Scene::Reset();
        PhysicsWorld::Get().Reset();
    }
    void Push(int pushStep) {
        plate->transform().localPosition.z = PlateZ(pushStep);
        PhysicsWorld::Get().Step();
    }
    std::vector<Vec3> Positions() const {
        std::vector<Vec3> out;
        for (GameObject* c : coins) out.push_back(c->transform().position());
        return out;
    }
};

void Ours(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    OurTable table(count);
    int before = CountOverTheEdge(table.Positions());
    double total = 0.0;
    long n = 0, awake = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        table.Push(static_cast<int>(n));
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        awake += PhysicsWorld::Get().AwakeBodyCount();
        ++n;
    }
    gFigures[{count, true}] = {total / n, double(awake) / n / count, CountOverTheEdge(table.Positions()) - before};
}

void Frame500(benchmark::State& state) {
    OurTable table(500);
    Time::fixedDeltaTime = kStep;
    const float frameDt = 1.0f / 60.0f;
    double accumulator = 0.0, total = 0.0;
    int pushStep = 0;
    long n = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        Time::BeginFrame(frameDt);
        for (accumulator += frameDt; accumulator >= kStep; accumulator -= kStep) table.Push(pushStep++);
        Scene::RunUpdate();
        Scene::RunLateUpdate();
        Scene::FlushDestroyed();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        ++n;
    }
    gFrameMs = total / n;
}

// ---- The plain Bullet world -----------------------------------------------------------------

void PlainBullet(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btRigidBody*> coins;
    auto add = [&](btCollisionShape* shape, float mass, const btTransform& at, float friction) {
        shapes.emplace_back(shape);
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = at;
        info.m_friction = friction;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
        return bodies.back().get();
    };
    auto at = [](const Vec3& p, const Quat& q = Quat(1.0f, 0.0f, 0.0f, 0.0f)) {
        return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
    };
    for (const Block& b : kBlocks)
        add(new btBoxShape({b.size.x * 0.5f, b.size.y * 0.5f, b.size.z * 0.5f}), 0, at(b.centre), b.friction);
    btRigidBody* plate = add(new btBoxShape({kPlateSize.x * 0.5f, kPlateSize.y * 0.5f, kPlateSize.z * 0.5f}), 0,
                             at({0.0f, kPlateY, PlateZ(0)}), kPlateFriction);
    plate->setCollisionFlags(plate->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    plate->setActivationState(DISABLE_DEACTIVATION);
    for (const Place& p : CoinPlaces(count)) {
        btRigidBody* coin = add(new btCylinderShape({kCoinRadius, kCoinHeight * 0.5f, kCoinRadius}), 1.0f,
                                at(p.position, p.rotation), kCoinFriction);
        coin->setDamping(0.0f, 0.8f);
        coins.push_back(coin);
    }
    auto positions = [&] {
        std::vector<Vec3> out;
        for (btRigidBody* c : coins) {
            const btVector3& o = c->getWorldTransform().getOrigin();
            out.push_back({o.x(), o.y(), o.z()});
        }
        return out;
    };
    for (int i = 0; i < kSettleSteps; ++i) world.stepSimulation(kStep, 1, kStep);
    int before = CountOverTheEdge(positions());
    double total = 0.0;
    long n = 0, awake = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        btTransform t = plate->getWorldTransform();
        t.setOrigin({0.0f, kPlateY, PlateZ(static_cast<int>(n))});
        plate->setWorldTransform(t);
        world.stepSimulation(kStep, 1, kStep);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        for (btRigidBody* c : coins) awake += c->isActive() ? 1 : 0;
        ++n;
    }
    gFigures[{count, false}] = {total / n, double(awake) / n / count, CountOverTheEdge(positions()) - before};
    for (auto& b : bodies) world.removeRigidBody(b.get());
}

}  // namespace

BENCHMARK(PlainBullet)->Arg(100)->Arg(500)->Arg(1000)->Iterations(kTimedSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(Ours)->Arg(100)->Arg(500)->Arg(1000)->Iterations(kTimedSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(Frame500)->Iterations(300)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nPhysics step, coins pushed on the table (budget: ratio <= 0.25 at 1000 coins)\n");
    std::printf("%8s %14s %14s %8s %12s %12s %12s\n", "coins", "plain ms/step", "ours ms/step", "ratio",
                "plain awake", "ours awake", "off edge p/o");
    bool within = true;
    for (int count : {100, 500, 1000}) {
        auto plain = gFigures.find({count, false});
        auto ours = gFigures.find({count, true});
        if (plain == gFigures.end() || ours == gFigures.end()) continue;
        double ratio = ours->second.msPerStep / plain->second.msPerStep;
        std::printf("%8d %14.3f %14.3f %8.3f %11.0f%% %11.0f%% %7d/%d\n", count, plain->second.msPerStep,
                    ours->second.msPerStep, ratio, plain->second.awakeShare * 100.0, ours->second.awakeShare * 100.0,
                    plain->second.overTheEdge, ours->second.overTheEdge);
        if (count == 1000 && ratio > 0.25) within = false;
    }
    std::printf("%s\n", within ? "within budget" : "OVER BUDGET at 1000 coins");
    if (gFrameMs > 0.0)
        std::printf("Frame, 500 coins, physics + every component's update: %.3f ms (budget: under 4 ms) %s\n", gFrameMs,
                    gFrameMs < 4.0 ? "within budget" : "OVER BUDGET");
    return 0;
}
