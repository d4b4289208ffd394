#include "engine/physics/TrimmingSolver.h"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

template <typename Self, typename F>
void TrimmingSolver::EachArray(Self& self, F&& f) {
    f(self.m_tmpSolverBodyPool);
    f(self.m_tmpSolverContactConstraintPool);
    f(self.m_tmpSolverNonContactConstraintPool);
    f(self.m_tmpSolverContactFrictionConstraintPool);
    f(self.m_tmpSolverContactRollingFrictionConstraintPool);
    f(self.m_orderTmpConstraintPool);
    f(self.m_orderNonContactConstraintPool);
    f(self.m_orderFrictionConstraintPool);
    f(self.m_tmpConstraintSizesPool);
}

size_t TrimmingSolver::HeldBytes() const {
    size_t bytes = 0;
    EachArray(*this, [&bytes](const auto& a) { bytes += static_cast<size_t>(a.capacity()) * sizeof(a[0]); });
    return bytes;
}

size_t TrimmingSolver::UsedBytes() const {
    size_t bytes = 0;
    EachArray(*this, [&bytes](const auto& a) { bytes += static_cast<size_t>(a.size()) * sizeof(a[0]); });
    return bytes;
}

btScalar TrimmingSolver::solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                                       const btContactSolverInfo& info) {
    // Bullet empties the arrays here (keeping their room): what this group used is seen only now.
    neededThisWindow_ = std::max(neededThisWindow_, UsedBytes());
    return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyFinish(bodies, numBodies, info);
}

void TrimmingSolver::EndStep() {
    if (++stepsThisWindow_ < kWindowSteps) return;
    const size_t held = HeldBytes();
    if (held >= kWorthGivingBack && held > kFarMoreThanNeeded * neededThisWindow_) Release();
    stepsThisWindow_ = 0;
    neededThisWindow_ = 0;
}

void TrimmingSolver::Release() {
    // clear() frees an array's storage; resize(0) would keep it.
    EachArray(*this, [](auto& a) { a.clear(); });
    ++trims_;
#if defined(__GLIBC__)
    // Arrays this large may have come from the heap rather than from their own mapping (glibc
    // raises its mapping threshold as large blocks are freed); hand the freed pages back too.
    malloc_trim(0);
#endif
}

}  // namespace engine
