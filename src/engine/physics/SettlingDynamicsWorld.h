#pragma once
// Bullet's discrete world with its own rule for simulation islands and sleep, so that a pile of
// coins sleeps while the pusher works at its edge.
//
// Bullet joins every pair of bodies whose bounding boxes overlap into one island and lets an island
// sleep only as a whole, so one moving coin keeps the whole carpet of touching coins awake. Here:
//   - islands join only across contacts that matter: between two moving bodies, or where a body that
//     has settled is hit fast or pushed into from the side (which also wakes it);
//   - an island whose bodies all want to sleep falls asleep, and a sleeping body is held fixed in the
//     solver (its mass is set aside until it wakes): what rests on it or pushes it softly meets a solid
//     support instead of a body that takes impulses it never moves by;
//   - a sleeping body wakes when a body hits it or pushes into it, when a moving kinematic body (the
//     pusher plate, the walls) touches it, or when game code moves it or gives it a velocity or force
//     (PhysicsWorld calls Wake).
// So a pusher stroke or a landing coin wakes only what it touches, and what that pushes on in turn.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine {

class SettlingDynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    struct Rule {
        bool enabled = true;
        float settleTime = 0.2f;     // seconds below the sleep thresholds that count as settled
        float wakeSpeed = 0.25f;     // approach speed that joins (and wakes) a settled body anyway
        float wakeDepth = 0.002f;    // metres a body pushes into a settled one from the side
    };

    SettlingDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                          btConstraintSolver* solver, btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {}

    Rule rule;
    btScalar stepSeconds = btScalar(1.0 / 50.0);  // the fixed step, for the weight impulse

    // Wakes a body and gives a sleeping one its mass back at once (a force or velocity set right
    // after must land on a body that can move).
    void Wake(btRigidBody& body);
    bool IsHeld(const btRigidBody& body) const { return body.getUserIndex3() >= 0; }
    void removeRigidBody(btRigidBody* body) override;

protected:
    void calculateSimulationIslands() override;

private:
    // A sleeping body held fixed, with the mass it gets back when it wakes.
    struct Held {
        btRigidBody* body;
        btScalar mass;
        btVector3 inertia;
    };

    bool Settled(const btCollisionObject& body) const;
    bool Hard(const btPersistentManifold& manifold, const btCollisionObject& rest, const btCollisionObject& mover) const;
    bool Joins(const btPersistentManifold& manifold) const;
    void Hold(btRigidBody& body);
    void Release(btRigidBody& body);
    void WakeTouched();
    void Unite();
    bool HoldSleepingIslands();

    std::vector<Held> held_;
    std::vector<char> islandSleeps_;  // per union-find root, reused every step
};

}  // namespace engine
