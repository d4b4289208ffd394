#pragma once
// The 3D world of the table: Bullet stepped at the fixed rate, bodies made from the Rigidbody and
// collider components of active objects, a layer matrix, and contact / trigger callbacks
// delivered on the main thread after each step.
//
// One step (Step):
//   1. bodies of objects whose colliders or rigidbody changed are (re)built;
//   2. Transform -> body: kinematic and static bodies take their Transform's pose, dynamic bodies
//      whose Transform was moved by code are teleported, scale changes reshape;
//   3. Bullet advances one step of Time::fixedDeltaTime;
//   4. body -> Transform for every awake dynamic body;
//   5. contacts that began or ended, and trigger overlaps, are sent to the PhysicsListener
//      components of both objects. An object destroyed or deactivated by a callback hears no more.
//
// Coins (cylinders) meet boxes and each other through contacts of our own that give the whole
// manifold in one pass (CylinderContacts), so they rest in one step per fixed step; fast bodies are
// swept (Rigidbody "continuous").
//
// Sleeping: a body slower than the sleep thresholds for `sleepTime` sleeps, on its own, and is held
// fixed until something hits it, pushes into it or a moving kinematic body touches it
// (SettlingDynamicsWorld). Unlike plain Bullet, a still coin does not stay awake only because it
// touches a moving one, so the coins lying still on the table sleep while the pusher works the
// front rows. Kinematic bodies sleep while their Transform stands still.
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>

class btDiscreteDynamicsWorld;
class btCollisionShape;
class btRigidBody;
class btVector3;

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct PhysicsSettings {
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    // Eight keep a ten-coin stack standing and a landed push-all apart; each one fewer takes about a
    // twentieth of a pushed table's step, and at seven the rain's coins sink into each other.
    int solverIterations = 8;
    int substeps = 1;  // Bullet steps per fixed step
    // The share of last step's contact impulses the solver starts from. With Bullet's 0.85 the
    // iterations never quite rebuild the rest, and a column of coins rests half a millimetre deep
    // in each other; with all of it, impulses carried whole from step to step build up in a deep
    // pile until it bursts (2000 coins lying still threw a tenth of themselves off the table).
    float warmStarting = 0.9f;
    // The share of an overlap the solver pushes apart in a step. With Bullet's 0.2 the coins low in a
    // landed pile (160 coins of a push-all over 48) fall asleep up to 2.5 mm deep in each other, most
    // pairs near a millimetre, and keep it while they sleep; at 0.35 none is deeper than 0.5 mm, and a
    // ten-coin stack still stands (at 0.5 it rocks).
    float contactErp = 0.35f;
    // Coins get contact points up to this far from what they touch (metres): the solver's margin
    // for what is about to touch, and rows it solves every step.
    float contactReach = 0.002f;
    float sleepLinearThreshold = 0.06f;   // metres per second
    float sleepAngularThreshold = 0.15f;  // radians per second
    float sleepTime = 0.6f;               // seconds below both thresholds before sleeping
    // With sleepApart, a still body none of whose contacts sinks in deeper than settledDepth sleeps
    // after settledSleepTime: a third of a played table's awake coins are still and only waiting. A
    // coin pressed into another keeps the full time to be pushed out (a landed push-all pile sleeps
    // inside itself if every coin sleeps at 0.3 s); coins resting in a pile sink in about half a
    // millimetre, and a depth of 0.5 mm keeps most of them waiting. At 0.3 s and 1 mm a coin of a
    // slot rain was left lying high on the landed stack.
    float settledSleepTime = 0.4f;
    float settledDepth = 0.001f;  // metres
    // A sleeping body wakes when a neighbour hits it faster than this, or pushes into it from the
    // side or from below deeper than this (a moving kinematic body wakes what it touches).
    float wakeSpeed = 0.25f;
    float wakeDepth = 0.002f;  // metres
    bool sleepApart = true;  // false: Bullet's own rule (a whole island of touching bodies sleeps or wakes)
    // A flat cylinder (a coin) turns about its diameters with this many times its inertia. The
    // solver's points on a thin disc sit far out against its small inertia and fight each other, so
    // a stack rocks and walks at 50 steps a second; twice the inertia settles it (a coin tips over
    // a little more slowly).
    float flatCylinderInertiaScale = 2.0f;
};

// A body's inertia for its shape and mass under the world's settings (see flatCylinderInertiaScale).
btVector3 LocalInertia(const btCollisionShape& shape, float mass, const PhysicsSettings& settings);

class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    // One fixed step of Time::fixedDeltaTime with its callbacks.
    void Step();
    // Drops every body and starts a fresh world with `settings`. Tests start here.
    void Reset(const PhysicsSettings& settings = {});

    const PhysicsSettings& settings() const { return settings_; }
    Vec3 gravity() const { return settings_.gravity; }
    void SetGravity(const Vec3& gravity);

    // The layer matrix: pairs of layers (0..31) that do not collide, nor meet as triggers.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    int BodyCount() const;
    int AwakeBodyCount() const;
    long long StepCount() const;
    btDiscreteDynamicsWorld* bulletWorld() const;

    // Called by the components.
    void Attach(Rigidbody* rigidbody);
    void Detach(Rigidbody* rigidbody);
    void Attach(Collider* collider);
    void Detach(Collider* collider);
    void MarkChanged(GameObject* object);
    // Builds the body of `object` now if it waits for a rebuild (so that a velocity set right
    // after creation lands on it).
    void BuildNow(GameObject* object);
    // Wakes a dynamic body (a sleeping one is held fixed until then) before a velocity, force or
    // mass is set on it.
    void Wake(btRigidBody& body);
    // Moves the body of `object` to its Transform's pose with no velocity from the jump.
    void Teleport(GameObject* object);

    ~PhysicsWorld();

private:
    PhysicsWorld();
    struct Impl;
    // Settings first: the world is built from them in the constructor's initialiser list.
    PhysicsSettings settings_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
