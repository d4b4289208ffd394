// The table's physics at 100, 500 and 1000 coins: coins lying on a table with side walls while a
// kinematic pusher sweeps back and forth, stepped at 1/50 s. Each count runs twice in this
// program: through our PhysicsWorld (components, callbacks, our sleeping and tuning) and through a
// plain Bullet world with default btCylinderShape coins of the same size and count (default
// broadphase, solver and sleeping). The figure is the ratio of our step time to the plain one;
// the budget is at most 0.25 at 1000 coins.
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
#include <vector>

using namespace engine;

namespace {

// The game's coin: a 0.1 x 0.02 cylinder at scale 2.6.
constexpr float kRadius = 0.26f;
constexpr float kHeight = 0.052f;
constexpr float kStep = 1.0f / 50.0f;
constexpr int kSettleSteps = 150;  // 3 s: what lies on the table has come to rest
constexpr float kTableW = 6.0f, kTableD = 8.0f;

// Coin centres: a grid over the table in layers, like a well-filled pusher table.
std::vector<Vec3> CoinPlaces(int count) {
    std::vector<Vec3> out;
    float pitch = kRadius * 2.05f;
    int across = static_cast<int>((kTableW - 0.4f) / pitch);
    int deep = static_cast<int>((kTableD - 2.5f) / pitch);  // the back rows are the pusher's
    for (int i = 0; i < count; ++i) {
        int layer = i / (across * deep), cell = i % (across * deep);
        float x = -kTableW * 0.5f + 0.2f + pitch * (0.5f + cell % across) + (layer % 2) * pitch * 0.5f * 0.5f;
        float z = -kTableD * 0.5f + pitch * (0.5f + cell / across);
        out.push_back({x, kHeight * (0.5f + layer) + 0.002f * layer, z});
    }
    return out;
}

// The pusher's z: back and forth over 1.2 m, 2 s a sweep.
float PusherZ(int step) {
    float t = step * kStep;
    return kTableD * 0.5f - 1.0f - 0.6f * (1.0f - std::cos(t * 3.14159265f));
}

std::map<std::pair<int, bool>, double> gStepMs;  // (coins, ours) -> ms per step
std::map<int, double> gAwakeShare;

// A listener like the game's table item on every coin.
class Item : public Component, public PhysicsListener {
    COIN_COMPONENT(Item)
public:
    int hits = 0;
    void OnCollisionEnter(const Collision&) override { ++hits; }
};

void Ours(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    Scene::Reset();
    Time::Reset();
    PhysicsWorld::Get().Reset();
    auto box = [](const char* name, Vec3 size, Vec3 centre) {
        GameObject* o = GameObject::Create(name);
        o->transform().localPosition = centre;
        o->AddComponent<BoxCollider>(size);
        return o;
    };
    box("Table", {kTableW, 0.2f, kTableD}, {0, -0.1f, 0});
    box("WallL", {0.2f, 1.0f, kTableD}, {-kTableW * 0.5f - 0.1f, 0.5f, 0});
    box("WallR", {0.2f, 1.0f, kTableD}, {kTableW * 0.5f + 0.1f, 0.5f, 0});
    GameObject* pusher = box("Pusher", {kTableW, 0.5f, 1.2f}, {0, 0.25f, PusherZ(0) + 0.6f});
    pusher->AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
    for (const Vec3& p : CoinPlaces(count)) {
        GameObject* c = GameObject::Create("Coin");
        c->transform().localPosition = p;
        c->transform().localScale = Vec3(2.6f);
        c->AddComponent<Rigidbody>(RigidbodyDef{.angularDamping = 0.8f});
        c->AddComponent<CylinderCollider>(0.1f, 0.02f);
        c->AddComponent<Item>();
    }
    int step = 0;
    auto advance = [&] {
        pusher->transform().localPosition.z = PusherZ(step++) + 0.6f;
        PhysicsWorld::Get().Step();
    };
    for (int i = 0; i < kSettleSteps; ++i) advance();
    double total = 0.0;
    long n = 0, awake = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        advance();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        awake += PhysicsWorld::Get().AwakeBodyCount();
        ++n;
    }
    gStepMs[{count, true}] = total / n;
    gAwakeShare[count] = double(awake) / n / count;
    Scene::Reset();
    PhysicsWorld::Get().Reset();
}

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
    auto add = [&](btCollisionShape* shape, float mass, const btVector3& at) {
        shapes.emplace_back(shape);
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
        return bodies.back().get();
    };
    add(new btBoxShape({kTableW * 0.5f, 0.1f, kTableD * 0.5f}), 0, {0, -0.1f, 0});
    add(new btBoxShape({0.1f, 0.5f, kTableD * 0.5f}), 0, {-kTableW * 0.5f - 0.1f, 0.5f, 0});
    add(new btBoxShape({0.1f, 0.5f, kTableD * 0.5f}), 0, {kTableW * 0.5f + 0.1f, 0.5f, 0});
    btRigidBody* pusher = add(new btBoxShape({kTableW * 0.5f, 0.25f, 0.6f}), 0, {0, 0.25f, PusherZ(0) + 0.6f});
    pusher->setCollisionFlags(pusher->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    pusher->setActivationState(DISABLE_DEACTIVATION);
    for (const Vec3& p : CoinPlaces(count))
        add(new btCylinderShape({kRadius, kHeight * 0.5f, kRadius}), 1.0f, {p.x, p.y, p.z});
    int step = 0;
    auto advance = [&] {
        btTransform t = pusher->getWorldTransform();
        t.setOrigin({0, 0.25f, PusherZ(step++) + 0.6f});
        pusher->setWorldTransform(t);
        world.stepSimulation(kStep, 1, kStep);
    };
    for (int i = 0; i < kSettleSteps; ++i) advance();
    double total = 0.0;
    long n = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        advance();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        ++n;
    }
    gStepMs[{count, false}] = total / n;
    for (auto& b : bodies) world.removeRigidBody(b.get());
}

}  // namespace

BENCHMARK(PlainBullet)->Arg(100)->Arg(500)->Arg(1000)->Iterations(250)->Unit(benchmark::kMillisecond);
BENCHMARK(Ours)->Arg(100)->Arg(500)->Arg(1000)->Iterations(250)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nPhysics step, coins pushed on the table (budget: ratio <= 0.25 at 1000 coins)\n");
    std::printf("%8s %14s %14s %8s %10s\n", "coins", "plain ms/step", "ours ms/step", "ratio", "awake");
    bool within = true;
    for (int count : {100, 500, 1000}) {
        auto plain = gStepMs.find({count, false});
        auto ours = gStepMs.find({count, true});
        if (plain == gStepMs.end() || ours == gStepMs.end()) continue;
        double ratio = ours->second / plain->second;
        std::printf("%8d %14.3f %14.3f %8.3f %9.0f%%\n", count, plain->second, ours->second, ratio,
                    gAwakeShare[count] * 100.0);
        if (count == 1000 && ratio > 0.25) within = false;
    }
    std::printf("%s\n", within ? "within budget" : "OVER BUDGET at 1000 coins");
    return 0;
}
