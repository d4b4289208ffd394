#include "engine/physics/SettlingDynamicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

// Sections:
//   1. holding and releasing sleeping bodies
//   2. which contacts join islands, and which wake a sleeping body
//   3. the islands of a step

namespace engine {

// ---------------------------------------------------------------------------------------------
// 1. Holding and releasing sleeping bodies
// ---------------------------------------------------------------------------------------------

void SettlingDynamicsWorld::Hold(btRigidBody& body) {
    if (IsHeld(body) || body.getInvMass() <= 0) return;
    held_.push_back({&body, 1 / body.getInvMass(), body.getLocalInertia()});
    body.setUserIndex3(static_cast<int>(held_.size()) - 1);
    // No mass: the solver treats the body as fixed (and it reads as static until it wakes).
    body.setMassProps(0, btVector3(0, 0, 0));
    body.updateInertiaTensor();
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.forceActivationState(ISLAND_SLEEPING);
}

void SettlingDynamicsWorld::Release(btRigidBody& body) {
    int i = body.getUserIndex3();
    if (i < 0) return;
    Held h = held_[i];
    held_[i] = held_.back();
    held_[i].body->setUserIndex3(i);
    held_.pop_back();
    body.setUserIndex3(-1);
    body.setMassProps(h.mass, h.inertia);
    body.updateInertiaTensor();
    body.activate(true);
}

void SettlingDynamicsWorld::Wake(btRigidBody& body) {
    Release(body);
    body.activate(true);
}

void SettlingDynamicsWorld::removeRigidBody(btRigidBody* body) {
    // Leaves the world with its mass, as it came in.
    if (body && IsHeld(*body)) Release(*body);
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

// ---------------------------------------------------------------------------------------------
// 2. Contacts that join islands or wake
// ---------------------------------------------------------------------------------------------

// Whether `mover` hits `rest` fast along a contact normal, or pushes into it from the side deeper
// than a resting contact sinks in (a body that does not give way to a push gets pushed into).
bool SettlingDynamicsWorld::Hard(const btPersistentManifold& m, const btCollisionObject& restObject,
                                 const btCollisionObject& moverObject) const {
    const btRigidBody* rest = btRigidBody::upcast(&restObject);
    const btRigidBody* mover = btRigidBody::upcast(&moverObject);
    btVector3 relative = mover->getLinearVelocity() - rest->getLinearVelocity();
    btVector3 g = getGravity();
    btScalar gLen = g.length();
    btVector3 up = gLen > SIMD_EPSILON ? -g / gLen : btVector3(0, 1, 0);
    for (int i = 0; i < m.getNumContacts(); ++i) {
        const btManifoldPoint& p = m.getContactPoint(i);
        if (p.getDistance() > btScalar(0.01)) continue;
        if (btFabs(relative.dot(p.m_normalWorldOnB)) > rule.wakeSpeed) return true;
        bool sideways = btFabs(p.m_normalWorldOnB.dot(up)) < btScalar(0.7);
        if (sideways && p.getDistance() < -rule.wakeDepth) return true;
    }
    return false;
}

// Sleeping bodies that something woke since the last step get their mass back; those a moving body
// hits or pushes hard, or a moving kinematic body touches, wake.
void SettlingDynamicsWorld::WakeTouched() {
    for (size_t i = 0; i < held_.size();) {
        btRigidBody* body = held_[i].body;
        if (body->getActivationState() != ISLAND_SLEEPING) Release(*body);  // swaps another into i
        else ++i;
    }
    if (held_.empty()) return;
    btDispatcher* dispatcher = getDispatcher();
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        for (int side = 0; side < 2; ++side) {
            const btCollisionObject* rest = side == 0 ? a : b;
            const btCollisionObject* other = side == 0 ? b : a;
            if (rest->getUserIndex3() < 0 || !other->hasContactResponse() || !rest->hasContactResponse()) continue;
            bool wake = false;
            if (other->isKinematicObject()) {
                const btRigidBody* k = btRigidBody::upcast(other);
                wake = other->isActive() && k &&
                       (k->getLinearVelocity().length2() > SIMD_EPSILON || k->getAngularVelocity().length2() > SIMD_EPSILON);
            } else if (!other->isStaticObject() && other->isActive()) {
                wake = Hard(*m, *rest, *other);
            }
            if (wake) Wake(*btRigidBody::upcast(const_cast<btCollisionObject*>(rest)));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// 3. The islands of a step
// ---------------------------------------------------------------------------------------------

// Island tags as Bullet numbers them (moving bodies in array order), united across every touching
// contact between two of them. Held bodies are fixed and stand outside the islands.
void SettlingDynamicsWorld::Unite() {
    btSimulationIslandManager* islands = getSimulationIslandManager();
    btCollisionObjectArray& objects = getCollisionObjectArray();
    int index = 0;
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject* o = objects[i];
        if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
        o->setCompanionId(-1);
        o->setHitFraction(btScalar(1.));
    }
    islands->initUnionFind(index);
    btUnionFind& uf = islands->getUnionFind();
    btDispatcher* dispatcher = getDispatcher();
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        if (a->mergesSimulationIslands() && b->mergesSimulationIslands()) uf.unite(a->getIslandTag(), b->getIslandTag());
    }
}

// Every body that has been still long enough falls asleep on its own and is held, whatever its
// neighbours do.
void SettlingDynamicsWorld::HoldSleepers() {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        int state = body->getActivationState();
        if (body->isStaticOrKinematicObject() || (state != WANTS_DEACTIVATION && state != ISLAND_SLEEPING)) continue;
        Hold(*body);
    }
}

void SettlingDynamicsWorld::calculateSimulationIslands() {
    if (!rule.enabled) {
        btDiscreteDynamicsWorld::calculateSimulationIslands();
        return;
    }
    WakeTouched();
    HoldSleepers();
    Unite();
    getSimulationIslandManager()->storeIslandActivationState(this);
}

}  // namespace engine
