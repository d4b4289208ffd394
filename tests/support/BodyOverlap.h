#pragma once
// How deep two bodies in the physics world overlap (0 when apart), measured by Bullet's own GJK and
// EPA on their shapes: a check independent of the contacts the world makes.
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletDynamicsCommon.h>

inline float BodyOverlap(const engine::GameObject& a, const engine::GameObject& b) {
    const auto* ra = a.GetComponent<engine::Rigidbody>();
    const auto* rb = b.GetComponent<engine::Rigidbody>();
    const btRigidBody* ba = ra ? ra->bulletBody() : nullptr;
    const btRigidBody* bb = rb ? rb->bulletBody() : nullptr;
    if (!ba || !bb || !ba->getCollisionShape()->isConvex() || !bb->getCollisionShape()->isConvex()) return 0.0f;
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btGjkPairDetector gjk(static_cast<const btConvexShape*>(ba->getCollisionShape()),
                          static_cast<const btConvexShape*>(bb->getCollisionShape()), &simplex, &epa);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = ba->getWorldTransform();
    input.m_transformB = bb->getWorldTransform();
    btPointCollector result;
    gjk.getClosestPoints(input, result, nullptr);
    return result.m_hasResult && result.m_distance < 0 ? -result.m_distance : 0.0f;
}
