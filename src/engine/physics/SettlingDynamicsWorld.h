#pragma once
// Bullet's discrete world with its own rule for sleep, so that a pile of coins sleeps while the
// pusher works at its edge.
//
// Bullet lets a simulation island sleep only as a whole, and joins every pair of bodies whose
// bounding boxes overlap into one island, so one moving coin keeps the whole carpet of touching coins
// awake. Here:
//   - each body falls asleep on its own once it has been still for the sleep time, and a sleeping
//     body is held fixed (its mass is set aside until it wakes): what rests on it or leans against
//     it meets a solid support;
//   - islands join across touching contacts between awake bodies only, so the solver works on the
//     moving part of the pile and treats the sleeping rest like the table;
//   - a sleeping body wakes when a body hits it or pushes into it from the side or from below, when a moving
//     kinematic body (the pusher plate, the walls) touches it, or when game code moves it or gives it
//     a velocity or force (PhysicsWorld calls Wake).
// So a pusher stroke or a landing coin wakes only what it touches, and what that pushes on in turn.
//
// Fast bodies: a body moving further in a step than its continuous-motion threshold is swept along
// its motion with its own shape (Bullet sweeps a small sphere at the centre, which misses the rim of
// a tilted coin and lets a coin fall deep into another) and stops where it first touches; the
// contacts of the next step take it from there. Coins are not swept against coins and boxes: their
// contacts look ahead by the step's motion already (CylinderCollisionAlgorithm).
#include "engine/physics/SettledSleep.h"

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine {

class SettlingDynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    struct Rule {
        bool enabled = true;          // false: Bullet's own islands and sleep
        float wakeSpeed = 0.25f;      // approach speed that wakes a sleeping body
        float wakeDepth = 0.002f;     // metres a body pushes into a sleeping one (not from above) to wake it
    };

    SettlingDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                          btConstraintSolver* solver, btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {}
    // Bullet's world gives the last step's predictive contacts back only at the next step: the
    // ones past the dispatcher's pool would be lost with the world.
    ~SettlingDynamicsWorld() override { releasePredictiveContacts(); }

    Rule rule;
    SettledSleep settled;  // a still body that rests settled sleeps sooner

    // Wakes a body and gives a sleeping one its mass back at once (a force or velocity set right
    // after must land on a body that can move).
    void Wake(btRigidBody& body);
    bool IsHeld(const btRigidBody& body) const { return body.getUserIndex3() >= 0; }
    void removeRigidBody(btRigidBody* body) override;

protected:
    void calculateSimulationIslands() override;
    void integrateTransforms(btScalar timeStep) override;

private:
    // A sleeping body held fixed, with the mass it gets back when it wakes.
    struct Held {
        btRigidBody* body;
        btScalar mass;
        btVector3 inertia;
    };

    bool Hard(const btPersistentManifold& manifold, const btCollisionObject& rest, const btCollisionObject& mover) const;
    void Hold(btRigidBody& body);
    void Release(btRigidBody& body);
    void WakeTouched();
    void HoldSleepers();
    void Unite();
    btScalar SweptFraction(btRigidBody& body, const btTransform& to);

    std::vector<Held> held_;
};

}  // namespace engine
