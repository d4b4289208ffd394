#pragma once
// Contact manifolds of the coin, a flat cylinder, against a box and against another cylinder, found
// in one pass. A pair gets every point it touches with at once: up to four spread over a face (a coin
// lying on the table, on the plate or on another coin, also where it hangs over an edge), the one rim
// point of a tilted coin, both rim ends of a coin on its edge. A general convex test finds one point a
// step and lets the manifold grow over several steps, so thin coins rock and stacks walk meanwhile.
//
// How (the same for both pairs):
//   1. separating axes: the box's faces, the caps, the cylinder's side against the box's edges and
//      corners, the line between two coins. Separated further than `reach` on any axis: no contact.
//   2. the axis of least overlap picks the reference face (a box face or a cap); a cap or box face is
//      preferred over a side axis that is only a hair better, and last step's choice is kept while it
//      stays nearly as good, so contacts do not flicker between features;
//   3. the touching feature of the other body (its cap's rim, with the exact lowest rim point, or a box
//      face) is clipped against the reference face's outline, and the reference outline's points that
//      lie over the other face are added (the lens of two offset coins needs both rims);
//   4. points further apart than `reach` are dropped and the rest reduced to the four that span the
//      touching area best.
// Rings of eight points stand for the rims; a ring turns with the body when the coin lies flat (so its
// points stay put from step to step and the solver's warm start carries over) and turns to the
// lowest rim point when the coin tilts.
#include <LinearMath/btTransform.h>

namespace engine::contacts {

// A cylinder about its local axis `upAxis` (Bullet's btCylinderShape: 1 = Y), full size (margin in).
struct Cylinder {
    btTransform pose;
    btScalar radius = 0;
    btScalar halfHeight = 0;
    int upAxis = 1;
};

struct Box {
    btTransform pose;
    btVector3 halfExtents;
};

struct Point {
    btVector3 onA;
    btVector3 onB;
    btScalar distance = 0;  // along the normal, onA - onB; negative where the shapes overlap
};

// The features a manifold came from; passed back as the next step's hint.
enum class Feature { None, FaceOfB, CapOfA, CapOfB, Side };

struct Manifold {
    btVector3 normalOnB{0, 1, 0};  // from B towards A, as Bullet's contact points have it
    Point points[4];
    int count = 0;
    Feature feature = Feature::None;
};

// A is the cylinder, B the box. False (and no points) when they are further apart than `reach`.
bool CylinderBox(const Cylinder& a, const Box& b, btScalar reach, Feature hint, Manifold& out);
bool CylinderCylinder(const Cylinder& a, const Cylinder& b, btScalar reach, Feature hint, Manifold& out);

}  // namespace engine::contacts
