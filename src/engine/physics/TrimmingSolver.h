#pragma once
// Bullet's sequential-impulse solver, which gives its scratch arrays back after a burst.
//
// Bullet's solver keeps one constraint per contact point and two per friction direction in arrays
// that only ever grow: after a burst of contacts (a push-all's stacks landing, Virur Oruz's deep
// strokes through a full table) the process holds the largest step's arrays for good, many times
// what the steps after it need. This solver watches what its steps use; when a whole window of
// steps has needed less than a quarter of what it holds (and what it holds is worth giving back),
// it frees the arrays, and the next step grows them to its own size again. In steady play the
// arrays stay as they are, so no step pays for it. The world's solver (PatchFrictionSolver) builds
// on this one.
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

#include <cstddef>

namespace engine {

class TrimmingSolver : public btSequentialImpulseConstraintSolver {
public:
    static constexpr int kWindowSteps = 250;            // five seconds at 50 steps a second
    static constexpr size_t kFarMoreThanNeeded = 4;     // held this many times the window's largest need
    static constexpr size_t kWorthGivingBack = 1 << 20; // and at least this many bytes

    // Once after every step of the world: closes the step and, at the end of a window, trims.
    void EndStep();

    // Bytes the scratch arrays hold now (their capacity), and how often they were given back.
    size_t HeldBytes() const;
    int Trims() const { return trims_; }

protected:
    btScalar solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                           const btContactSolverInfo& info) override;

private:
    // Calls `f` on each scratch array Bullet's solver grows.
    template <typename Self, typename F>
    static void EachArray(Self& self, F&& f);
    size_t UsedBytes() const;
    void Release();

    size_t neededThisWindow_ = 0;
    int stepsThisWindow_ = 0;
    int trims_ = 0;
};

}  // namespace engine
