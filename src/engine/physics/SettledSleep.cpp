/*
 * Three passes share one mark per world object: find the bodies waiting to sleep, measure how deep
 * their contacts sink, then reactivate the ones pressed in. It must run before HoldSleepers, which
 * holds every body still marked as wanting to sleep.
 */
#include "engine/physics/SettledSleep.h"

namespace engine {

void SettledSleep::KeepUnsettledAwake(btCollisionWorld& world, const btAlignedObjectArray<btRigidBody*>& bodies) {
    if (settledTime >= fullTime) return;
    // Sized for all world objects, since a manifold may also name a static one.
    marks_.assign(world.getNumCollisionObjects(), kNone);
    bool anyWaiting = false;
    for (int i = 0; i < bodies.size(); ++i) {
        const btRigidBody* body = bodies[i];
        // A held body has no mass; one still past the full time sleeps whatever it touches.
        if (body->getActivationState() != WANTS_DEACTIVATION || body->getInvMass() <= 0 ||
            body->getDeactivationTime() > fullTime)
            continue;
        marks_[body->getWorldArrayIndex()] = kWaiting;
        anyWaiting = true;
    }
    if (!anyWaiting) return;

    btDispatcher* dispatcher = world.getDispatcher();
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        int a = m->getBody0()->getWorldArrayIndex();
        int b = m->getBody1()->getWorldArrayIndex();
        if (marks_[a] != kWaiting && marks_[b] != kWaiting) continue;
        // Starting at 0 ignores separated points: with slop 0.001, a distance of -0.0005 stays
        // settled and -0.003 does not.
        btScalar deepest = 0;
        for (int p = 0; p < m->getNumContacts(); ++p) deepest = btMin(deepest, m->getContactPoint(p).getDistance());
        if (deepest >= -slop) continue;
        if (marks_[a] == kWaiting) marks_[a] = kUnsettled;
        if (marks_[b] == kWaiting) marks_[b] = kUnsettled;
    }
    for (int i = 0; i < bodies.size(); ++i) {
        btRigidBody* body = bodies[i];
        // Unlike activate(), this keeps the deactivation time running, so the wait can reach
        // fullTime.
        if (marks_[body->getWorldArrayIndex()] == kUnsettled) body->setActivationState(ACTIVE_TAG);
    }
}

}  // namespace engine
