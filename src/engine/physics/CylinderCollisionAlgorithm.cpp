#include "engine/physics/CylinderCollisionAlgorithm.h"
#include "engine/physics/Prefetch.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <new>

namespace engine {
namespace {

// A contact point in Bullet's order: on body 0, on body 1, the normal from body 1 towards body 0.
struct Ordered {
    btVector3 onA, onB;
    btScalar distance;
};

btVector3 Velocity(const btCollisionObject* o) {
    const btRigidBody* body = btRigidBody::upcast(o);
    return body ? body->getLinearVelocity() : btVector3(0, 0, 0);
}

btScalar Spin(const btCollisionObject* o) {
    const btRigidBody* body = btRigidBody::upcast(o);
    return body ? body->getAngularVelocity().length() : 0;
}

// A point of the last step this close (on body 0) hands its impulses on.
constexpr btScalar kSamePoint = btScalar(0.01);

// Replaces the manifold's points with `points`, each keeping the impulses (and friction directions)
// of the last step's point nearest to it on body 0, so resting contacts start from what held them.
void Refill(btPersistentManifold& manifold, const Ordered* points, int count, const btVector3& normalOnB) {
    const btCollisionObject* a = manifold.getBody0();
    const btCollisionObject* b = manifold.getBody1();
    const btTransform& ta = a->getWorldTransform();
    const btTransform& tb = b->getWorldTransform();
    const btScalar friction = btManifoldResult::calculateCombinedFriction(a, b);
    const btScalar restitution = btManifoldResult::calculateCombinedRestitution(a, b);
    const btScalar rolling = btManifoldResult::calculateCombinedRollingFriction(a, b);
    const btScalar spinning = btManifoldResult::calculateCombinedSpinningFriction(a, b);
    const btScalar near2 = kSamePoint * kSamePoint;

    btManifoldPoint fresh[4];
    bool taken[4] = {false, false, false, false};
    const int old = manifold.getNumContacts();
    for (int i = 0; i < count; ++i) {
        btManifoldPoint p(ta.invXform(points[i].onA), tb.invXform(points[i].onB), normalOnB, points[i].distance);
        p.m_positionWorldOnA = points[i].onA;
        p.m_positionWorldOnB = points[i].onB;
        p.m_combinedFriction = friction;
        p.m_combinedRestitution = restitution;
        p.m_combinedRollingFriction = rolling;
        p.m_combinedSpinningFriction = spinning;
        int nearest = -1;
        btScalar best = near2;
        for (int k = 0; k < old; ++k) {
            if (taken[k]) continue;
            btScalar d = (manifold.getContactPoint(k).m_localPointA - p.m_localPointA).length2();
            if (d < best) best = d, nearest = k;
        }
        if (nearest >= 0) {
            taken[nearest] = true;
            const btManifoldPoint& was = manifold.getContactPoint(nearest);
            p.m_appliedImpulse = was.m_appliedImpulse;
            p.m_appliedImpulseLateral1 = was.m_appliedImpulseLateral1;
            p.m_appliedImpulseLateral2 = was.m_appliedImpulseLateral2;
            p.m_lateralFrictionDir1 = was.m_lateralFrictionDir1;
            p.m_lateralFrictionDir2 = was.m_lateralFrictionDir2;
            p.m_contactPointFlags = was.m_contactPointFlags;
            p.m_prevRHS = was.m_prevRHS;
            p.m_lifeTime = was.m_lifeTime + 1;
        }
        p.m_contactPointFlags |= kCylinderContactPoint;
        fresh[i] = p;
    }
    manifold.clearManifold();
    for (int i = 0; i < count; ++i) manifold.addManifoldPoint(fresh[i]);
}

}  // namespace

CylinderCollisionAlgorithm::Shape CylinderCollisionAlgorithm::ShapeOf(const btCollisionShape* shape) {
    Shape out;
    if (shape->getShapeType() == CYLINDER_SHAPE_PROXYTYPE) {
        const auto* cylinder = static_cast<const btCylinderShape*>(shape);
        out.upAxis = cylinder->getUpAxis();
        out.radius = cylinder->getRadius();
        out.halfHeight = cylinder->getHalfExtentsWithMargin()[out.upAxis];
        out.reach = btSqrt(out.radius * out.radius + out.halfHeight * out.halfHeight);
    } else {
        out.halfExtents = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
        out.reach = out.halfExtents.length();
    }
    return out;
}

CylinderCollisionAlgorithm::CylinderCollisionAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1, Pair pair,
                                                       bool swapped, btScalar reach)
    : btActivatingCollisionAlgorithm(info, body0, body1),
      manifold_(info.m_manifold),
      pair_(pair),
      swapped_(swapped),
      reach_(reach),
      cylinder_(ShapeOf((swapped ? body1 : body0)->getCollisionShape())),
      other_(ShapeOf((swapped ? body0 : body1)->getCollisionShape())) {
    // A manifold of its own is made when the pair first touches and given back when it parts: most
    // pairs of a pile are neighbours whose boxes overlap and that do not touch.
    ownManifold_ = !manifold_ && m_dispatcher->needsCollision(body0->getCollisionObject(), body1->getCollisionObject());
}

CylinderCollisionAlgorithm::~CylinderCollisionAlgorithm() {
    if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
}

void CylinderCollisionAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                                  const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                                                  btManifoldResult* result) {
    if (!manifold_ && !ownManifold_) return;
    if (manifold_) {
        result->setPersistentManifold(manifold_);
        // Last step's points are read once the new ones are found: fetch them meanwhile.
        PrefetchBytes(manifold_, sizeof(btPersistentManifold));
    }
    const btCollisionObjectWrapper* cylinder = swapped_ ? body1 : body0;
    const btCollisionObjectWrapper* other = swapped_ ? body0 : body1;
    const btCollisionObject* a = cylinder->getCollisionObject();
    const btCollisionObject* b = other->getCollisionObject();

    // Speculative reach: how much closer the two can get within the step. Either may be stopped by
    // something else during the step while the other comes on (a column of coins landing), so each
    // one's own speed counts, and the spin of their rims. A fast coin gets its points before it
    // arrives, from the feature it comes in through, and the solver stops it where it touches
    // instead of finding it deep inside.
    const btVector3 va = Velocity(a), vb = Velocity(b);
    const btScalar dt = info.m_timeStep;
    const btScalar rims = (Spin(a) * cylinder_.reach + Spin(b) * other_.reach) * dt;
    const btScalar reach = reach_ + (va.length() + vb.length()) * dt + rims;

    contacts::Manifold m;
    const contacts::Cylinder shape{cylinder->getWorldTransform(), cylinder_.radius, cylinder_.halfHeight, cylinder_.upAxis};
    if (pair_ == Pair::CylinderBox)
        contacts::CylinderBox(shape, {other->getWorldTransform(), other_.halfExtents}, reach, hint_, m);
    else
        contacts::CylinderCylinder(shape, {other->getWorldTransform(), other_.radius, other_.halfHeight, other_.upAxis},
                                   reach, hint_, m);
    hint_ = m.feature;
    // Of the points further out than the plain reach, keep those the two may close in on this step:
    // each body's speed towards the other (the normal points from the other towards the cylinder).
    const btScalar towards = (std::max(btScalar(0), -va.dot(m.normalOnB)) + std::max(btScalar(0), vb.dot(m.normalOnB))) * dt;
    int kept = 0;
    for (int i = 0; i < m.count; ++i)
        if (m.points[i].distance <= reach_ + towards + rims) m.points[kept++] = m.points[i];
    m.count = kept;
    if (m.count == 0 && ownManifold_) {
        if (manifold_) m_dispatcher->releaseManifold(manifold_);
        manifold_ = nullptr;
        return;
    }
    if (!manifold_) {
        manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
        result->setPersistentManifold(manifold_);
    }

    // The contact module's A is the cylinder (`cylinder`); turn it into the manifold's order (a
    // manifold of our own is made in the dispatch order, as the compound's is).
    const bool cylinderFirst = !swapped_;
    btVector3 normal = cylinderFirst ? m.normalOnB : -m.normalOnB;
    Ordered points[4];
    for (int i = 0; i < m.count; ++i) {
        const contacts::Point& p = m.points[i];
        points[i] = cylinderFirst ? Ordered{p.onA, p.onB, p.distance} : Ordered{p.onB, p.onA, p.distance};
    }

    if (!ownManifold_) {
        // A manifold shared with the other children of a compound: add, and let Bullet merge.
        for (int i = 0; i < m.count; ++i) result->addContactPoint(normal, points[i].onB, points[i].distance);
        return;
    }
    Refill(*manifold_, points, m.count, normal);
}

void CylinderCollisionAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold_ && ownManifold_) manifolds.push_back(manifold_);
}

btCollisionAlgorithm* CylinderCollisionAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CylinderCollisionAlgorithm));
    return new (memory) CylinderCollisionAlgorithm(info, body0, body1, pair, m_swapped, reach);
}

bool MeetsByCylinderContacts(int shapeType0, int shapeType1) {
    auto coinOrBox = [](int t) { return t == CYLINDER_SHAPE_PROXYTYPE || t == BOX_SHAPE_PROXYTYPE; };
    return coinOrBox(shapeType0) && coinOrBox(shapeType1) &&
           (shapeType0 == CYLINDER_SHAPE_PROXYTYPE || shapeType1 == CYLINDER_SHAPE_PROXYTYPE);
}

void RegisterCylinderContacts(btCollisionDispatcher& dispatcher, CylinderContactFuncs& funcs, btScalar reach) {
    using Pair = CylinderCollisionAlgorithm::Pair;
    funcs.cylinderBox.reach = funcs.boxCylinder.reach = funcs.cylinderCylinder.reach = reach;
    funcs.cylinderBox.pair = Pair::CylinderBox;
    funcs.boxCylinder.pair = Pair::CylinderBox;
    funcs.boxCylinder.m_swapped = true;
    funcs.cylinderCylinder.pair = Pair::CylinderCylinder;
    dispatcher.registerCollisionCreateFunc(CYLINDER_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &funcs.cylinderBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CYLINDER_SHAPE_PROXYTYPE, &funcs.boxCylinder);
    dispatcher.registerCollisionCreateFunc(CYLINDER_SHAPE_PROXYTYPE, CYLINDER_SHAPE_PROXYTYPE, &funcs.cylinderCylinder);
}

}  // namespace engine
