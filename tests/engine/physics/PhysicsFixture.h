#pragma once
// A fresh scene and world per test, and the table pieces the tests build from: a box table, a
// coin the size of the game's (a 0.1 x 0.02 cylinder at scale 2.6) and the game's own coin (0.1 x
// 0.03, with its friction and drag), trigger volumes, a listener that records what it hears, and
// how deep two bodies overlap (measured by Bullet's own convex test, not by our contacts).
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include "support/BodyOverlap.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace physics_test {

using namespace engine;

constexpr float kCoinScale = 2.6f;
constexpr float kCoinRadius = 0.1f * kCoinScale;
constexpr float kCoinHeight = 0.02f * kCoinScale;
// The game's coin (its pool templates): thicker, with the friction and angular drag of the table's.
constexpr float kGameCoinHeight = 0.03f * kCoinScale;

// Hears every callback and keeps a line per event: "enter:Coin_3", "trigger:getTrigger", ...
class Recorder : public Component, public PhysicsListener {
    ENGINE_COMPONENT(Recorder)
public:
    std::vector<std::string> heard;
    std::vector<Collision> collisions;
    std::vector<TriggerContact> triggers;
    std::function<void(Recorder&)> onAny;  // runs last in each callback: it may destroy this recorder

    int Count(const std::string& line) const {
        int n = 0;
        for (auto& h : heard) n += h == line ? 1 : 0;
        return n;
    }
    void OnCollisionEnter(const Collision& c) override { collisions.push_back(c), Note("enter:" + c.name()); }
    void OnCollisionExit(const Collision& c) override { Note("exit:" + c.name()); }
    void OnTriggerEnter(const TriggerContact& t) override { triggers.push_back(t), Note("trigger:" + t.name()); }
    void OnTriggerStay(const TriggerContact& t) override { Note("stay:" + t.name()); }
    void OnTriggerExit(const TriggerContact& t) override { Note("leave:" + t.name()); }

private:
    void Note(const std::string& line) {
        heard.push_back(line);
        if (!onAny) return;
        auto fn = onAny;  // a copy: the callback may destroy this recorder, and onAny with it
        fn(*this);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::Reset();
        Time::Reset();
        PhysicsWorld::Get().Reset();
    }
    void TearDown() override {
        Scene::Reset();
        PhysicsWorld::Get().Reset();
    }

    static PhysicsWorld& World() { return PhysicsWorld::Get(); }

    static void Run(float seconds) {
        int steps = static_cast<int>(seconds / Time::fixedDeltaTime + 0.5f);
        for (int i = 0; i < steps; ++i) World().Step();
    }

    // A static box whose top face is at `top`.
    static GameObject* Box(const std::string& name, const Vec3& size, const Vec3& centre) {
        GameObject* o = GameObject::Create(name);
        o->transform().localPosition = centre;
        o->AddComponent<BoxCollider>(size);
        return o;
    }
    static GameObject* Table(float thickness = 0.2f, const Vec3& size = {6.0f, 0.0f, 8.0f}) {
        return Box("Table", {size.x, thickness, size.z}, {0.0f, -thickness * 0.5f, 0.0f});
    }
    static GameObject* Trigger(const std::string& name, const Vec3& size, const Vec3& centre) {
        GameObject* o = Box(name, size, centre);
        o->GetComponent<BoxCollider>()->isTrigger = true;
        return o;
    }
    static GameObject* Coin(const std::string& name, const Vec3& position, const RigidbodyDef& def = {}) {
        GameObject* o = GameObject::Create(name);
        o->SetTag("Coin");
        o->transform().localPosition = position;
        o->transform().localScale = Vec3(kCoinScale);
        o->AddComponent<Rigidbody>(def);
        o->AddComponent<CylinderCollider>(0.1f, 0.02f);
        return o;
    }
    static GameObject* GameCoin(const std::string& name, const Vec3& position, const Quat& rotation = Quat(1, 0, 0, 0)) {
        GameObject* o = GameObject::Create(name);
        o->transform().localPosition = position;
        o->transform().localRotation = rotation;
        o->transform().localScale = Vec3(kCoinScale);
        o->AddComponent<Rigidbody>(RigidbodyDef{.angularDamping = 0.8f});
        auto* collider = o->AddComponent<CylinderCollider>(0.1f, 0.03f);
        collider->friction = 0.4f;
        collider->margin = 0.005f;
        return o;
    }
    static float Tilt(const GameObject* o) {  // how far the coin's axis is from straight up, as 1 - cos
        return 1.0f - o->transform().up().y;
    }
    static float Overlap(const GameObject* a, const GameObject* b) { return BodyOverlap(*a, *b); }
};

}  // namespace physics_test
