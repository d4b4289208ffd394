#include "engine/physics/PrefetchingDispatcher.h"

#include "engine/physics/Prefetch.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace engine {
namespace {

// How many pairs ahead a pair's proxies are fetched, and (once those are in) its bodies.
constexpr int kProxiesAhead = 16;
constexpr int kBodiesAhead = 8;
constexpr int kAlgorithmBytes = 192;

void Fetch(const void* p) { __builtin_prefetch(p); }

// What the near callback and the coin contacts read of a body: its pose, its shape, flags and
// activation, and (a rigid body) its velocities.
void FetchBody(const btCollisionObject* o) {
    PrefetchBytes(o, sizeof(btCollisionObject));
    const auto* body = btRigidBody::upcast(o);
    if (body) Fetch(&body->getLinearVelocity()), Fetch(&body->getAngularVelocity());
}

}  // namespace

void PrefetchingDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                                      btDispatcher* dispatcher) {
    // Bullet's walk asks a callback per pair whether to drop it; ours never does, so the pairs stay
    // where they are and a plain loop visits them in the same order.
    btBroadphasePairArray& pairs = pairCache->getOverlappingPairArray();
    const int count = pairs.size();
    btNearCallback near = getNearCallback();
    for (int i = 0; i < count; ++i) {
        if (i + kProxiesAhead < count) {
            const btBroadphasePair& ahead = pairs[i + kProxiesAhead];
            Fetch(ahead.m_pProxy0);
            Fetch(ahead.m_pProxy1);
        }
        if (i + kBodiesAhead < count) {
            const btBroadphasePair& ahead = pairs[i + kBodiesAhead];
            FetchBody(static_cast<const btCollisionObject*>(ahead.m_pProxy0->m_clientObject));
            FetchBody(static_cast<const btCollisionObject*>(ahead.m_pProxy1->m_clientObject));
            // Our coin pairs' algorithm spans a few cache lines.
            if (ahead.m_algorithm) PrefetchBytes(ahead.m_algorithm, kAlgorithmBytes);
        }
        near(pairs[i], *this, info);
    }
}

}  // namespace engine
