#include "engine/physics/PatchFrictionSolver.h"

#include "engine/core/Assert.h"
#include "engine/physics/ContactRowSolver.h"
#include "engine/physics/CylinderCollisionAlgorithm.h"
#include "engine/physics/Prefetch.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

// Sections:
//   1. which pairs are patches
//   2. setting up a patch's rows
//   3. one iteration

namespace engine {

// ---------------------------------------------------------------------------------------------
// 1. Which pairs are patches
// ---------------------------------------------------------------------------------------------

namespace {

// Points up to this much further off than the closest one (or than touching) bear on the other
// body with it (metres).
constexpr btScalar kBearingSlop = btScalar(0.0005);

// How many manifolds ahead the setup fetches.
constexpr int kFetchAhead = 2;

// Our coin contacts (each point carries their flag), without rolling or spinning friction (those
// keep Bullet's rows per point).
bool IsPatch(const btPersistentManifold& m) {
    if (m.getNumContacts() == 0) return false;
    const btManifoldPoint& p = m.getContactPoint(0);
    return (p.m_contactPointFlags & kCylinderContactPoint) && p.m_combinedRollingFriction <= 0 &&
           p.m_combinedSpinningFriction <= 0;
}

}  // namespace

void PatchFrictionSolver::convertContacts(btPersistentManifold** manifolds, int count, const btContactSolverInfo& info) {
    ENGINE_CHECK_MSG(!(info.m_solverMode & (SOLVER_INTERLEAVE_CONTACT_AND_FRICTION_CONSTRAINTS | SOLVER_RANDMIZE_ORDER)),
                     "PatchFrictionSolver solves contacts, then friction, in order; the interleaved and shuffled modes are not built.");
    frictionSpans_.resize(0);
    twistSpans_.resize(0);
    for (int i = 0; i < count; ++i) {
        // The manifolds lie scattered over the heap and were last read in the narrow phase: the
        // ones a little ahead are fetched while this one is set up.
        if (i + kFetchAhead < count) PrefetchBytes(manifolds[i + kFetchAhead], sizeof(btPersistentManifold));
        // The next one's bodies (its body pointers came in with it): their solver index and motion.
        if (i + 1 < count)
            for (const btCollisionObject* o : {manifolds[i + 1]->getBody0(), manifolds[i + 1]->getBody1()})
                PrefetchBytes(o, sizeof(btRigidBody));
        btPersistentManifold& m = *manifolds[i];
        if (IsPatch(m)) {
            ConvertPatch(m, info);
            continue;
        }
        convertContact(&m, info);
        // Bullet's rows: each bounded by the one normal row it names.
        for (int k = frictionSpans_.size(); k < m_tmpSolverContactFrictionConstraintPool.size(); ++k)
            frictionSpans_.push_back({m_tmpSolverContactFrictionConstraintPool[k].m_frictionIndex, 1, true});
        for (int k = twistSpans_.size(); k < m_tmpSolverContactRollingFrictionConstraintPool.size(); ++k)
            twistSpans_.push_back({m_tmpSolverContactRollingFrictionConstraintPool[k].m_frictionIndex, 1, true});
    }
}

// ---------------------------------------------------------------------------------------------
// 2. Setting up a patch's rows
// ---------------------------------------------------------------------------------------------

void PatchFrictionSolver::ConvertPatch(btPersistentManifold& m, const btContactSolverInfo& info) {
    auto* objectA = const_cast<btCollisionObject*>(m.getBody0());
    auto* objectB = const_cast<btCollisionObject*>(m.getBody1());
    const int idA = getOrInitSolverBody(*objectA, info.m_timeStep);
    const int idB = getOrInitSolverBody(*objectB, info.m_timeStep);
    const btSolverBody& a = m_tmpSolverBodyPool[idA];
    const btSolverBody& b = m_tmpSolverBodyPool[idB];
    if (a.m_invMass.fuzzyZero() && b.m_invMass.fuzzyZero()) return;  // two fixed bodies: nothing to solve
    const btVector3& originA = objectA->getWorldTransform().getOrigin();
    const btVector3& originB = objectB->getWorldTransform().getOrigin();

    // 1. A normal row per point.
    const int first = m_tmpSolverContactConstraintPool.size();
    btScalar relaxation = 1;
    btScalar deepest = BT_LARGE_FLOAT;
    for (int j = 0; j < m.getNumContacts(); ++j) {
        btManifoldPoint& p = m.getContactPoint(j);
        if (p.getDistance() > m.getContactProcessingThreshold()) continue;
        btSolverConstraint& row = m_tmpSolverContactConstraintPool.expandNonInitializing();
        row.m_solverBodyIdA = idA;
        row.m_solverBodyIdB = idB;
        row.m_originalContactPoint = &p;
        setupContactConstraint(row, idA, idB, p, info, relaxation, p.getPositionWorldOnA() - originA,
                               p.getPositionWorldOnB() - originB);
        deepest = btMin(deepest, p.getDistance());
    }
    const int count = m_tmpSolverContactConstraintPool.size() - first;
    if (count == 0) return;
    auto pointOf = [this](int row) -> btManifoldPoint& {
        return *static_cast<btManifoldPoint*>(m_tmpSolverContactConstraintPool[row].m_originalContactPoint);
    };

    // 2. The patch's centre: of the points that bear on the other body (touching, or as close as the
    // closest). A point still a few millimetres off (the far rim of a coin coming down tilted) takes
    // no load, and friction anchored towards it would turn the coin.
    const btScalar bearing = btMax(deepest, btScalar(0)) + kBearingSlop;
    btVector3 centreA(0, 0, 0), centreB(0, 0, 0);
    int bearers = 0;
    for (int k = first; k < first + count; ++k) {
        const btManifoldPoint& p = pointOf(k);
        if (p.getDistance() > bearing) continue;
        centreA += p.getPositionWorldOnA();
        centreB += p.getPositionWorldOnB();
        ++bearers;
    }
    centreA /= btScalar(bearers);
    centreB /= btScalar(bearers);
    btManifoldPoint& lead = pointOf(first);
    const btVector3 normal = lead.m_normalWorldOnB;
    const btVector3 relA = centreA - originA, relB = centreB - originB;

    // 3. Friction directions: along the sliding at the centre, as Bullet picks them per point, or
    // any two across the normal when nothing slides.
    btVector3 va, vb;
    a.getVelocityInLocalPointNoDelta(relA, va);
    b.getVelocityInLocalPointNoDelta(relB, vb);
    btVector3 slide = va - vb;
    slide -= normal * normal.dot(slide);
    btVector3 dir1, dir2;
    if (slide.length2() > SIMD_EPSILON) {
        dir1 = slide.normalized();
        dir2 = dir1.cross(normal).normalized();
    } else {
        btPlaneSpace1(normal, dir1, dir2);
    }
    btScalar spread = 0;
    for (int k = first; k < first + count; ++k) {
        btSolverConstraint& row = m_tmpSolverContactConstraintPool[k];
        // The solver writes the friction rows' impulses back to the points they name.
        row.m_frictionIndex = m_tmpSolverContactFrictionConstraintPool.size();
        const btManifoldPoint& p = pointOf(k);
        if (p.getDistance() <= bearing) spread += (p.getPositionWorldOnA() - centreA).length();
    }

    // 4. Two friction rows and a twist row at the centre, starting from nothing.
    for (const btVector3& dir : {dir1, dir2}) {
        addFrictionConstraint(dir, idA, idB, first, lead, relA, relB, objectA, objectB, relaxation, info);
        frictionSpans_.push_back({first, count, false});
    }
    if (bearers > 1) {
        addTorsionalFrictionConstraint(normal, idA, idB, first, lead, lead.m_combinedFriction * spread / btScalar(bearers),
                                       relA, relB, objectA, objectB, relaxation);
        twistSpans_.push_back({first, count, false, frictionSpans_.size() - 1});
    }
}

// ---------------------------------------------------------------------------------------------
// 3. One iteration
// ---------------------------------------------------------------------------------------------

btScalar PatchFrictionSolver::NormalSum(const Span& span) const {
    btScalar sum = 0;
    for (int k = span.first; k < span.first + span.count; ++k) sum += m_tmpSolverContactConstraintPool[k].m_appliedImpulse;
    return sum;
}

// Joints, then every normal row, then friction bounded by what the normal rows hold now, then the
// twist and rolling rows: Bullet's order without interleaving or shuffling.
btScalar PatchFrictionSolver::solveSingleIteration(int iteration, btCollisionObject**, int, btPersistentManifold**, int,
                                                   btTypedConstraint** constraints, int numConstraints,
                                                   const btContactSolverInfo& info, btIDebugDraw*) {
    btScalar residual = 0;
    auto solved = [&residual](btScalar r) { residual = btMax(residual, r * r); };
    auto bodyA = [this](const btSolverConstraint& c) -> btSolverBody& { return m_tmpSolverBodyPool[c.m_solverBodyIdA]; };
    auto bodyB = [this](const btSolverConstraint& c) -> btSolverBody& { return m_tmpSolverBodyPool[c.m_solverBodyIdB]; };

    for (int j = 0; j < m_tmpSolverNonContactConstraintPool.size(); ++j) {
        btSolverConstraint& c = m_tmpSolverNonContactConstraintPool[m_orderNonContactConstraintPool[j]];
        if (iteration < c.m_overrideNumSolverIterations) solved(contactrow::SolveBounded(bodyA(c), bodyB(c), c, m_resolveSingleConstraintRowGeneric));
    }
    if (iteration >= info.m_numIterations) return residual;

    for (int j = 0; j < numConstraints; ++j) {
        btTypedConstraint* joint = constraints[j];
        if (!joint->isEnabled()) continue;
        int a = getOrInitSolverBody(joint->getRigidBodyA(), info.m_timeStep);
        int b = getOrInitSolverBody(joint->getRigidBodyB(), info.m_timeStep);
        joint->solveConstraintObsolete(m_tmpSolverBodyPool[a], m_tmpSolverBodyPool[b], info.m_timeStep);
    }
    for (int j = 0; j < m_tmpSolverContactConstraintPool.size(); ++j) {
        const btSolverConstraint& c = m_tmpSolverContactConstraintPool[j];
        solved(contactrow::SolveAboveLower(bodyA(c), bodyB(c), c, m_resolveSingleConstraintRowLowerLimit));
    }
    // The friction rows of a patch (or of one of Bullet's points) lie next to each other and share
    // their normal rows: their sum is taken once.
    frictionSums_.resizeNoInitialize(m_tmpSolverContactFrictionConstraintPool.size());
    const Span* summed = nullptr;
    btScalar sum = 0;
    for (int j = 0; j < m_tmpSolverContactFrictionConstraintPool.size(); ++j) {
        btSolverConstraint& c = m_tmpSolverContactFrictionConstraintPool[j];
        const Span& span = frictionSpans_[j];
        if (!summed || summed->first != span.first || summed->count != span.count) sum = NormalSum(span), summed = &span;
        frictionSums_[j] = sum;
        if (sum <= 0) continue;
        c.m_lowerLimit = -c.m_friction * sum;
        c.m_upperLimit = c.m_friction * sum;
        solved(contactrow::SolveBounded(bodyA(c), bodyB(c), c, m_resolveSingleConstraintRowGeneric));
    }
    for (int j = 0; j < m_tmpSolverContactRollingFrictionConstraintPool.size(); ++j) {
        btSolverConstraint& c = m_tmpSolverContactRollingFrictionConstraintPool[j];
        const Span& span = twistSpans_[j];
        btScalar normal = span.sumOf >= 0 ? frictionSums_[span.sumOf] : NormalSum(span);
        if (normal <= 0) continue;
        btScalar bound = c.m_friction * normal;
        if (span.bullet) bound = btMin(bound, c.m_friction);  // Bullet's own cap on its rolling rows
        c.m_lowerLimit = -bound;
        c.m_upperLimit = bound;
        solved(contactrow::SolveBounded(bodyA(c), bodyB(c), c, m_resolveSingleConstraintRowGeneric));
    }
    return residual;
}

}  // namespace engine
