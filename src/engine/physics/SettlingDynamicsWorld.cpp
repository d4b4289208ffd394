#include "engine/physics/SettlingDynamicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

namespace engine {

bool SettlingDynamicsWorld::Settled(const btCollisionObject& body) const {
    int state = body.getActivationState();
    if (state == ISLAND_SLEEPING) return true;
    if (state == DISABLE_DEACTIVATION) return false;
    return body.getDeactivationTime() >= rule.settleTime;
}

// Whether the two bodies of a touching pair belong to one island this step.
bool SettlingDynamicsWorld::Joins(const btPersistentManifold& m) const {
    const btCollisionObject* a = m.getBody0();
    const btCollisionObject* b = m.getBody1();
    bool settledA = Settled(*a);
    bool settledB = Settled(*b);
    if (!settledA && !settledB) return true;
    if (settledA && settledB) return false;  // still things lie still together; each may sleep

    const btRigidBody* rest = btRigidBody::upcast(settledA ? a : b);
    const btRigidBody* mover = btRigidBody::upcast(settledA ? b : a);
    // A hit: the moving body approaches fast along a contact normal.
    btVector3 relative = mover->getLinearVelocity() - rest->getLinearVelocity();
    // A push: the sideways impulse of the last solve against the resting body's weight.
    btVector3 push(0, 0, 0);
    for (int i = 0; i < m.getNumContacts(); ++i) {
        const btManifoldPoint& p = m.getContactPoint(i);
        if (p.getDistance() > btScalar(0.01)) continue;
        btScalar approach = btFabs(relative.dot(p.m_normalWorldOnB));
        if (approach > rule.wakeSpeed) return true;
        push += p.m_normalWorldOnB * p.m_appliedImpulse;
    }
    btVector3 g = getGravity();
    btScalar gLen = g.length();
    if (gLen < SIMD_EPSILON || rest->getInvMass() <= 0) return true;
    btVector3 up = -g / gLen;
    btVector3 sideways = push - up * push.dot(up);
    btScalar weightImpulse = gLen / rest->getInvMass() * stepSeconds;
    return sideways.length() > rule.wakePushRatio * weightImpulse;
}

void SettlingDynamicsWorld::calculateSimulationIslands() {
    if (!rule.enabled) {
        btDiscreteDynamicsWorld::calculateSimulationIslands();
        return;
    }
    btSimulationIslandManager* islands = getSimulationIslandManager();
    btCollisionObjectArray& objects = getCollisionObjectArray();

    // Island tags as Bullet numbers them: dynamic bodies in array order.
    int index = 0;
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject* o = objects[i];
        if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
        o->setCompanionId(-1);
        o->setHitFraction(btScalar(1.));
    }
    islands->initUnionFind(index);
    btUnionFind& uf = islands->getUnionFind();

    // Unite across touching contacts that join (not across every overlapping box, as Bullet does).
    btDispatcher* dispatcher = getDispatcher();
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        if (!a->mergesSimulationIslands() || !b->mergesSimulationIslands()) continue;
        if (!Joins(*m)) continue;
        uf.unite(a->getIslandTag(), b->getIslandTag());
    }
    islands->storeIslandActivationState(this);
}

}  // namespace engine
