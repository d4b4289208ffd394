#pragma once
// Bullet's discrete world with one change to how simulation islands form. Bullet joins every
// pair of bodies whose bounding boxes overlap, so one moving coin keeps the whole carpet of
// touching coins awake. Here islands join only across contacts that matter: between two moving
// bodies, or where a body that has settled is hit fast or pushed harder than its own weight
// (which also wakes it). Everything else that lies still is free to sleep on its own.
#include <btBulletDynamicsCommon.h>

namespace engine {

class SettlingDynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    struct Rule {
        bool enabled = true;
        float settleTime = 0.2f;     // seconds below the sleep thresholds that count as settled
        float wakeSpeed = 0.25f;     // approach speed that joins a settled body anyway
        float wakePushRatio = 0.3f;  // sideways push, in multiples of the settled body's weight
    };

    SettlingDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                          btConstraintSolver* solver, btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {}

    Rule rule;
    btScalar stepSeconds = btScalar(1.0 / 50.0);  // the fixed step, for the weight impulse

protected:
    void calculateSimulationIslands() override;

private:
    bool Settled(const btCollisionObject& body) const;
    bool Joins(const btPersistentManifold& manifold) const;
};

}  // namespace engine
