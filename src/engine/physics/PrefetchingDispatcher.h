#pragma once
// Bullet's collision dispatcher with the pairs' memory fetched ahead.
//
// A pile of coins has ten or more broadphase pairs per coin, most of them neighbours that do not
// touch, and each pair reads its two proxies, both bodies (pose, flags, velocities) and its
// algorithm from scattered heap memory: the narrow phase waits on memory far more than it computes.
// This dispatcher walks the pair array in Bullet's own order (so results are the same) and asks
// for the memory of the pairs a few places ahead while it works on the current one.
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace engine {

class PrefetchingDispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;

    void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;
};

}  // namespace engine
