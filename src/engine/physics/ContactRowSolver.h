#pragma once
// One sequential-impulse row, solved with SSE on the solver bodies' vectors.
//
// The Bullet we link is built without its SIMD row solvers, so every row went through the scalar
// one by a call through a pointer. These are inlined into our solver's loops; every lane's
// arithmetic is the scalar solver's, in the same order, so they give the same impulses bit for bit.
#include <BulletDynamics/ConstraintSolver/btSolverBody.h>
#include <BulletDynamics/ConstraintSolver/btSolverConstraint.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::contactrow {

#if defined(__SSE2__)
inline __m128 Load(const btVector3& v) { return _mm_loadu_ps(v.m_floats); }

// x*x' + y*y' + z*z', summed left to right as btVector3::dot does.
inline float Dot(__m128 a, __m128 b) {
    __m128 p = _mm_mul_ps(a, b);
    __m128 y = _mm_shuffle_ps(p, p, _MM_SHUFFLE(1, 1, 1, 1));
    __m128 z = _mm_shuffle_ps(p, p, _MM_SHUFFLE(2, 2, 2, 2));
    return _mm_cvtss_f32(_mm_add_ss(_mm_add_ss(p, y), z));
}

// btSolverBody::internalApplyImpulse, with the normal times the inverse mass.
inline void Apply(btSolverBody& body, const btVector3& normal, const btVector3& angular, float impulse) {
    if (!body.m_originalBody) return;
    const __m128 xyz = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));  // w lanes stay as they are
    __m128 lin = _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(Load(normal), Load(body.internalGetInvMass())), _mm_set1_ps(impulse)),
                            Load(body.m_linearFactor));
    __m128 ang = _mm_mul_ps(Load(angular), _mm_mul_ps(_mm_set1_ps(impulse), Load(body.m_angularFactor)));
    _mm_storeu_ps(body.m_deltaLinearVelocity.m_floats, _mm_add_ps(Load(body.m_deltaLinearVelocity), _mm_and_ps(lin, xyz)));
    _mm_storeu_ps(body.m_deltaAngularVelocity.m_floats, _mm_add_ps(Load(body.m_deltaAngularVelocity), _mm_and_ps(ang, xyz)));
}

// The change in impulse the row asks for before clamping.
inline float Unclamped(const btSolverBody& a, const btSolverBody& b, const btSolverConstraint& c) {
    float delta = c.m_rhs - btScalar(c.m_appliedImpulse) * c.m_cfm;
    const float va = Dot(Load(c.m_contactNormal1), Load(a.m_deltaLinearVelocity)) +
                     Dot(Load(c.m_relpos1CrossNormal), Load(a.m_deltaAngularVelocity));
    const float vb = Dot(Load(c.m_contactNormal2), Load(b.m_deltaLinearVelocity)) +
                     Dot(Load(c.m_relpos2CrossNormal), Load(b.m_deltaAngularVelocity));
    delta -= va * c.m_jacDiagABInv;
    delta -= vb * c.m_jacDiagABInv;
    return delta;
}

inline btScalar Finish(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c, float delta) {
    Apply(a, c.m_contactNormal1, c.m_angularComponentA, delta);
    Apply(b, c.m_contactNormal2, c.m_angularComponentB, delta);
    return delta * (1. / c.m_jacDiagABInv);
}
#endif

// One row, clamped to its lower limit and, for friction, twist and joint rows, its upper one too
// (a normal contact row pushes, never pulls, with no upper bound).
template <bool kUpperBound>
inline btScalar Solve(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c, btSingleConstraintRowSolver fallback) {
#if defined(__SSE2__)
    (void)fallback;
    float delta = Unclamped(a, b, c);
    const float sum = btScalar(c.m_appliedImpulse) + delta;
    if (sum < c.m_lowerLimit) {
        delta = c.m_lowerLimit - c.m_appliedImpulse;
        c.m_appliedImpulse = c.m_lowerLimit;
    } else if (kUpperBound && sum > c.m_upperLimit) {
        delta = c.m_upperLimit - c.m_appliedImpulse;
        c.m_appliedImpulse = c.m_upperLimit;
    } else {
        c.m_appliedImpulse = sum;
    }
    return Finish(a, b, c, delta);
#else
    return fallback(a, b, c);
#endif
}

inline btScalar SolveBounded(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c, btSingleConstraintRowSolver fallback) {
    return Solve<true>(a, b, c, fallback);
}

inline btScalar SolveAboveLower(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c, btSingleConstraintRowSolver fallback) {
    return Solve<false>(a, b, c, fallback);
}

}  // namespace engine::contactrow
