#pragma once
// Bullet's sequential-impulse solver with friction set up per contact patch for coin pairs.
//
// Bullet gives every contact point its own two friction rows. A coin lying on the table or on
// another coin touches with four points, so it costs eight friction rows beside its four normal
// rows, and the friction rows are most of what the solver works through on a pile. Here a pair
// whose manifold comes from our coin contacts (CylinderCollisionAlgorithm) keeps one normal row
// per point, and its friction is anchored at the centre of its points:
//   - two friction rows at the centre, each bounded by the friction coefficient times the sum of
//     the patch's normal impulses (the same Coulomb bound the points had together);
//   - one twist row about the normal, bounded by that sum times the friction coefficient times the
//     points' mean distance from the centre (what the four points' friction held against a turn).
// The directions follow the sliding at the centre, as Bullet's follow it at each point. The patch's
// friction rows start each step from nothing (the normal rows keep their warm start): carried over,
// they threw a landed push-all's coins off the table over ten times as often (44 coins against 3
// over 27 runs of slightly changed settings).
// Every other pair (items, spheres, compounds) gets Bullet's own rows.
#include "engine/physics/TrimmingSolver.h"

namespace engine {

class PatchFrictionSolver final : public TrimmingSolver {
protected:
    void convertContacts(btPersistentManifold** manifolds, int count, const btContactSolverInfo& info) override;
    btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                  btPersistentManifold** manifolds, int numManifolds, btTypedConstraint** constraints,
                                  int numConstraints, const btContactSolverInfo& info, btIDebugDraw* debugDrawer) override;

private:
    // The normal rows whose impulses bound a friction or twist row. Bullet's own rows have one; a
    // rolling-friction row of Bullet's own (`bullet`) also caps its bound at its coefficient, as
    // Bullet does.
    struct Span {
        int first = 0;
        int count = 1;
        bool bullet = true;
        int sumOf = -1;  // a twist row: the friction row whose sum it shares (the normals hold still meanwhile)
    };

    void ConvertPatch(btPersistentManifold& manifold, const btContactSolverInfo& info);
    btScalar NormalSum(const Span& span) const;

    btAlignedObjectArray<Span> frictionSpans_;  // one per row of the friction pool
    btAlignedObjectArray<Span> twistSpans_;     // one per row of the rolling-friction pool
    btAlignedObjectArray<btScalar> frictionSums_;  // this iteration's normal sum for each friction row
};

}  // namespace engine
