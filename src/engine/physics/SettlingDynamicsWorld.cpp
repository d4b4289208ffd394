#include "engine/physics/SettlingDynamicsWorld.h"

#include "engine/physics/CylinderCollisionAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

// Sections:
//   1. holding and releasing sleeping bodies
//   2. contacts that wake a sleeping body
//   3. the islands of a step
//   4. sweeping fast bodies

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

// Whether `mover` hits `rest` fast along a contact normal, or pushes into it from the side or from
// below deeper than a resting contact sinks in (a body that does not give way to a push gets pushed
// into: a coin squeezed up under a sleeping one would otherwise be pressed between it and the table
// until it slips through). A body lying on a sleeping one sinks into it by its weight and wakes
// nothing.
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
        // The normal points from body 1 to body 0: turned to point from the mover to the body at rest.
        btScalar rise = p.m_normalWorldOnB.dot(up) * (m.getBody0() == &restObject ? 1 : -1);
        if (rise > btScalar(-0.7) && p.getDistance() < -rule.wakeDepth) return true;
    }
    return false;
}

// Sleeping bodies that something woke since the last step get their mass back; those a moving body
// hits or pushes into, or a moving kinematic body touches, wake.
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
        if (!a->hasContactResponse() || !b->hasContactResponse()) continue;
        for (int side = 0; side < 2; ++side) {
            const btCollisionObject* self = side == 0 ? a : b;
            const btCollisionObject* other = side == 0 ? b : a;
            auto* body = btRigidBody::upcast(const_cast<btCollisionObject*>(self));
            if (!body) continue;
            if (!IsHeld(*body)) continue;
            bool wake = false;
            if (other->isKinematicObject()) {
                const btRigidBody* k = btRigidBody::upcast(other);
                wake = other->isActive() && k &&
                       (k->getLinearVelocity().length2() > SIMD_EPSILON || k->getAngularVelocity().length2() > SIMD_EPSILON);
            } else if (!other->isStaticObject() && other->isActive()) {
                wake = Hard(*m, *self, *other);
            }
            if (wake) Wake(*body);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// 3. The islands of a step
// ---------------------------------------------------------------------------------------------

// Island tags as Bullet numbers them (moving bodies in array order), united across every pair of
// them that has a manifold, touching or not: the solver brings both bodies of every manifold it is
// given into the solve, and a body solved with another island than its own would take its gravity
// twice. Held bodies are fixed and stand outside the islands.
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
    settled.KeepUnsettledAwake(*this, m_nonStaticRigidBodies);
    HoldSleepers();
    Unite();
    getSimulationIslandManager()->storeIslandActivationState(this);
}

// ---------------------------------------------------------------------------------------------
// 4. Sweeping fast bodies
// ---------------------------------------------------------------------------------------------

namespace {

// The first thing a swept body would run into: not itself, not what it does not collide with or
// push, not what its contacts see coming anyway (a coin against a coin or a box: their points look
// ahead by the step's motion), not what it is moving away from or along, and not what it touches
// already (a coin turning over on its rim: its contacts hold it, and a sweep that leaves turning out
// would stop it dead).
struct FirstHit final : btCollisionWorld::ClosestConvexResultCallback {
    FirstHit(const btCollisionObject* me, const btVector3& from, const btVector3& to, btOverlappingPairCache* pairs,
             btDispatcher* dispatcher, btScalar allowed)
        : ClosestConvexResultCallback(from, to), me(me), pairs(pairs), dispatcher(dispatcher), allowed(allowed) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == me || !ClosestConvexResultCallback::needsCollision(proxy)) return false;
        if (MeetsByCylinderContacts(me->getCollisionShape()->getShapeType(), other->getCollisionShape()->getShapeType()))
            return false;
        if (pairs->getOverlapFilterCallback() && !pairs->needsBroadphaseCollision(proxy, const_cast<btBroadphaseProxy*>(me->getBroadphaseHandle())))
            return false;
        return dispatcher->needsResponse(me, other);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& hit, bool normalInWorldSpace) override {
        if (hit.m_hitCollisionObject == me || !hit.m_hitCollisionObject->hasContactResponse()) return 1;
        btVector3 normal = normalInWorldSpace ? hit.m_hitNormalLocal
                                              : hit.m_hitCollisionObject->getWorldTransform().getBasis() * hit.m_hitNormalLocal;
        btVector3 motion = m_convexToWorld - m_convexFromWorld;
        if (normal.dot(motion) >= -allowed) return 1;
        if (hit.m_hitFraction * motion.length() < allowed) return 1;
        return ClosestConvexResultCallback::addSingleResult(hit, normalInWorldSpace);
    }

    const btCollisionObject* me;
    btOverlappingPairCache* pairs;
    btDispatcher* dispatcher;
    btScalar allowed;
};

}  // namespace

// How far along its motion to `to` the body gets before it first touches something (1: all the way).
// Turning within the step is left out, as Bullet's own sweep does.
btScalar SettlingDynamicsWorld::SweptFraction(btRigidBody& body, const btTransform& to) {
    const btTransform& from = body.getWorldTransform();
    btTransform target(from.getBasis(), to.getOrigin());
    // A move into a surface shallower than a quarter of the threshold is left to the contacts.
    btScalar allowed = body.getCcdMotionThreshold() * btScalar(0.25);
    FirstHit hit(&body, from.getOrigin(), target.getOrigin(), getBroadphase()->getOverlappingPairCache(),
                 getDispatcher(), allowed);
    hit.m_collisionFilterGroup = body.getBroadphaseProxy()->m_collisionFilterGroup;
    hit.m_collisionFilterMask = body.getBroadphaseProxy()->m_collisionFilterMask;
    convexSweepTest(static_cast<const btConvexShape*>(body.getCollisionShape()), from, target, hit);
    return hit.hasHit() ? hit.m_closestHitFraction : btScalar(1);
}

void SettlingDynamicsWorld::integrateTransforms(btScalar timeStep) {
    btTransform predicted;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        body->setHitFraction(1);
        if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
        body->predictIntegratedTransform(timeStep, predicted);
        btScalar motion2 = (predicted.getOrigin() - body->getWorldTransform().getOrigin()).length2();
        btScalar threshold2 = body->getCcdSquareMotionThreshold();
        if (getDispatchInfo().m_useContinuous && threshold2 > 0 && motion2 > threshold2 &&
            body->getCollisionShape()->isConvex()) {
            btScalar fraction = SweptFraction(*body, predicted);
            if (fraction < 1) body->predictIntegratedTransform(timeStep * fraction, predicted);
        }
        body->proceedToTransform(predicted);
    }
}

}  // namespace engine
