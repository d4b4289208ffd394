#pragma once
// Bullet's collision algorithm for coin pairs: a cylinder against a box (the table, its walls, the
// plate, prize boxes) and against another cylinder. It fills the pair's manifold with the full set of
// points from CylinderContacts each step instead of Bullet's general convex test, and carries each
// point's impulses over from the nearest point of the last step so the solver's warm start holds.
//
// RegisterCylinderContacts puts it into a dispatcher for both orders of cylinder and box and for two
// cylinders; the create functions live in the returned object, which must outlive the dispatcher's
// pairs (keep it beside the dispatcher).
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

#include "engine/physics/CylinderContacts.h"

class btCollisionDispatcher;
class btPersistentManifold;

namespace engine {

class CylinderCollisionAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    enum class Pair { CylinderBox, CylinderCylinder };

    CylinderCollisionAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                               const btCollisionObjectWrapper* body1, Pair pair, bool swapped);
    ~CylinderCollisionAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;  // continuous motion is Bullet's swept sphere, set per body
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    struct CreateFunc final : btCollisionAlgorithmCreateFunc {
        Pair pair = Pair::CylinderBox;
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

private:
    btPersistentManifold* manifold_ = nullptr;
    bool ownManifold_ = false;
    Pair pair_;
    bool swapped_;  // body0 is the box
    contacts::Feature hint_ = contacts::Feature::None;
};

struct CylinderContactFuncs {
    CylinderCollisionAlgorithm::CreateFunc cylinderBox, boxCylinder, cylinderCylinder;
};

void RegisterCylinderContacts(btCollisionDispatcher& dispatcher, CylinderContactFuncs& funcs);

}  // namespace engine
