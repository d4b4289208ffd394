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
class btCollisionShape;
class btPersistentManifold;

namespace engine {

class CylinderCollisionAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    enum class Pair { CylinderBox, CylinderCylinder };

    CylinderCollisionAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                               const btCollisionObjectWrapper* body1, Pair pair, bool swapped, btScalar reach);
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
        btScalar reach = btScalar(0.002);
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

private:
    // Sizes of the two shapes, read once (a body with another shape is a new pair).
    struct Shape {
        btScalar radius = 0, halfHeight = 0;
        int upAxis = 1;
        btVector3 halfExtents{0, 0, 0};
        btScalar reach = 0;  // furthest a point of the shape lies from its centre
    };
    static Shape ShapeOf(const btCollisionShape* shape);

    btPersistentManifold* manifold_ = nullptr;
    bool ownManifold_ = false;
    Pair pair_;
    bool swapped_;     // body0 is the box
    btScalar reach_;   // points are made up to this far apart (the solver's speculative margin)
    Shape cylinder_, other_;
    contacts::Feature hint_ = contacts::Feature::None;
};

struct CylinderContactFuncs {
    CylinderCollisionAlgorithm::CreateFunc cylinderBox, boxCylinder, cylinderCylinder;
};

// `reach`: how far apart two shapes still get contact points (metres).
void RegisterCylinderContacts(btCollisionDispatcher& dispatcher, CylinderContactFuncs& funcs, btScalar reach);

// Set on every contact point these contacts make (a flag Bullet leaves alone), so the solver knows a
// coin pair's manifold without reading both bodies' shapes.
constexpr int kCylinderContactPoint = 1 << 12;

// Whether a pair of these Bullet shape types meets through these contacts, which look ahead by the
// step's motion (a fast coin gets its points before it arrives, so it needs no sweep against them).
bool MeetsByCylinderContacts(int shapeType0, int shapeType1);

}  // namespace engine
