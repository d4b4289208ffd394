#include "engine/physics/CylinderContacts.h"

#include <algorithm>
#include <cmath>

// Sections:
//   1. tuning and the cylinder's own geometry
//   2. candidates: clipping the incident feature, the reference outline's points over it
//   3. reducing to four points
//   4. cylinder against box
//   5. cylinder against cylinder

namespace engine::contacts {
namespace {

// ---------------------------------------------------------------------------------------------
// 1. Tuning and the cylinder's own geometry
// ---------------------------------------------------------------------------------------------

constexpr int kRing = 8;
constexpr btScalar kHalfSqrt2 = btScalar(0.70710678);
constexpr btScalar kRingCos[kRing] = {1, kHalfSqrt2, 0, -kHalfSqrt2, -1, -kHalfSqrt2, 0, kHalfSqrt2};
constexpr btScalar kRingSin[kRing] = {0, kHalfSqrt2, 1, kHalfSqrt2, 0, -kHalfSqrt2, -1, -kHalfSqrt2};

// Sine of the tilt under which a cap counts as lying flat on a face (about 1.7 degrees): its ring then
// turns with the body instead of following the lowest rim point, so the points stay put.
constexpr btScalar kFlat = btScalar(0.03);
// A coin lying on another further off-centre than this share of the radius lines its rings up with
// the offset, so the tips of the lens the two discs share are among the points.
constexpr btScalar kOffsetAlign = btScalar(0.1);
// A cap or box face wins over a side axis unless the side is clearly better, and last step's feature
// keeps while it is nearly as good (metres of separation).
constexpr btScalar kFaceBonus = btScalar(0.002);
constexpr btScalar kHintBonus = btScalar(0.001);
// Points deeper than the one picked by place by more than this: the deepest is taken first instead.
constexpr btScalar kDepthTie = btScalar(0.002);
// Points of one face are carried over to another face only while the two face each other this well
// (cosine of their angle).
constexpr btScalar kMinFacing = btScalar(0.6);

const btVector3 kUnit[3] = {btVector3(1, 0, 0), btVector3(0, 1, 0), btVector3(0, 0, 1)};

// A cylinder in the frame the test works in.
struct Body {
    btVector3 centre, axis, side;  // side: the body's own axis across the cylinder, for flat rings
    btScalar radius, halfHeight;
};

Body BodyIn(const Cylinder& c, const btTransform& pose) {
    const btMatrix3x3& m = pose.getBasis();
    return {pose.getOrigin(), m.getColumn(c.upAxis), m.getColumn((c.upAxis + 1) % 3), c.radius, c.halfHeight};
}

// Half the width of the cylinder's shadow on the unit axis n.
btScalar Extent(const Body& c, const btVector3& n) {
    btScalar na = btFabs(n.dot(c.axis));
    return c.halfHeight * na + c.radius * btSqrt(std::max(btScalar(0), 1 - na * na));
}

// The cylinder's furthest point along the unit axis n.
btVector3 Support(const Body& c, const btVector3& n) {
    btScalar na = n.dot(c.axis);
    btVector3 p = c.centre + c.axis * (na >= 0 ? c.halfHeight : -c.halfHeight);
    btVector3 radial = n - c.axis * na;
    btScalar len2 = radial.length2();
    if (len2 > btScalar(1e-12)) p += radial * (c.radius / btSqrt(len2));
    return p;
}

// Unit vector along v with its part along `axis` removed; `fallback` when nothing is left.
btVector3 Across(const btVector3& v, const btVector3& axis, const btVector3& fallback) {
    btVector3 r = v - axis * v.dot(axis);
    btScalar len2 = r.length2();
    return len2 > btScalar(1e-12) ? r / btSqrt(len2) : fallback;
}

// ---------------------------------------------------------------------------------------------
// 2. Candidates
// ---------------------------------------------------------------------------------------------

// The face the other body is clipped against: a plane with an outline (a rectangle of half sizes
// e1 x e2, or a disc of radius e1). The normal points from the reference body to the incident one.
struct Reference {
    btVector3 origin, normal, t1, t2;
    bool disc = false;
    btScalar e1 = 0, e2 = 0;

    bool Contains(btScalar u1, btScalar u2) const {
        return disc ? u1 * u1 + u2 * u2 <= e1 * e1 : btFabs(u1) <= e1 && btFabs(u2) <= e2;
    }
};

// The incident body's touching face, for carrying reference points over to it.
struct IncidentFace {
    btVector3 centre, normal, t1, t2;
    bool disc = false;
    btScalar e1 = 0, e2 = 0;

    bool Contains(const btVector3& p) const {
        btVector3 rel = p - centre;
        btScalar u1 = rel.dot(t1), u2 = rel.dot(t2);
        return disc ? u1 * u1 + u2 * u2 <= e1 * e1 : btFabs(u1) <= e1 && btFabs(u2) <= e2;
    }
};

// A point of the incident body over the reference plane: u1, u2 across the plane, h its height above
// it along the normal (negative: below the surface).
struct Vertex {
    btVector3 p;
    btScalar u1, u2, h;
};

Vertex Project(const Reference& ref, const btVector3& p) {
    btVector3 rel = p - ref.origin;
    return {p, rel.dot(ref.t1), rel.dot(ref.t2), rel.dot(ref.normal)};
}

Vertex Lerp(const Vertex& a, const Vertex& b, btScalar t) {
    return {a.p + (b.p - a.p) * t, a.u1 + (b.u1 - a.u1) * t, a.u2 + (b.u2 - a.u2) * t, a.h + (b.h - a.h) * t};
}

struct Candidate {
    btVector3 onRef, onInc;
    btScalar h, u1, u2;
};

struct Candidates {
    static constexpr int kMax = 48;
    Candidate items[kMax];
    int count = 0;

    void Add(const Candidate& c) {
        if (count < kMax) items[count++] = c;
    }
    void AddIncident(const Reference& ref, const Vertex& v, btScalar reach) {
        if (v.h <= reach) Add({v.p - ref.normal * v.h, v.p, v.h, v.u1, v.u2});
    }
};

constexpr int kMaxClip = 24;

// Sutherland-Hodgman against one side of a rectangle: keeps the part where sign * u <= e.
int ClipSide(const Vertex* in, int n, Vertex* out, bool first, btScalar sign, btScalar e) {
    auto dist = [&](const Vertex& v) { return e - sign * (first ? v.u1 : v.u2); };
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Vertex& a = in[i];
        const Vertex& b = in[(i + 1) % n];
        btScalar da = dist(a), db = dist(b);
        if (da >= 0 && m < kMaxClip) out[m++] = a;
        if ((da >= 0) != (db >= 0) && m < kMaxClip) out[m++] = Lerp(a, b, da / (da - db));
    }
    return m;
}

// The incident polygon's part inside the reference outline; its corners become candidates.
void ClipPolygon(const Reference& ref, const Vertex* polygon, int n, btScalar reach, Candidates& out) {
    if (!ref.disc) {
        Vertex a[kMaxClip], b[kMaxClip];
        std::copy(polygon, polygon + n, a);
        n = ClipSide(a, n, b, true, 1, ref.e1);
        n = ClipSide(b, n, a, true, -1, ref.e1);
        n = ClipSide(a, n, b, false, 1, ref.e2);
        n = ClipSide(b, n, a, false, -1, ref.e2);
        for (int i = 0; i < n; ++i) out.AddIncident(ref, a[i], reach);
        return;
    }
    // Against a disc: corners inside it, and where the polygon's edges cross its rim.
    const btScalar r2 = ref.e1 * ref.e1;
    for (int i = 0; i < n; ++i) {
        const Vertex& a = polygon[i];
        const Vertex& b = polygon[(i + 1) % n];
        btScalar ca = a.u1 * a.u1 + a.u2 * a.u2 - r2;
        btScalar cb = b.u1 * b.u1 + b.u2 * b.u2 - r2;
        if (ca <= 0) out.AddIncident(ref, a, reach);
        if (ca <= 0 && cb <= 0) continue;
        btScalar d1 = b.u1 - a.u1, d2 = b.u2 - a.u2;
        btScalar qa = d1 * d1 + d2 * d2;
        if (qa < btScalar(1e-12)) continue;
        btScalar qb = a.u1 * d1 + a.u2 * d2;  // half of the linear term
        btScalar disc = qb * qb - qa * ca;
        if (disc < 0) continue;
        btScalar root = btSqrt(disc);
        btScalar t0 = (-qb - root) / qa, t1 = (-qb + root) / qa;
        if (ca > 0 && t0 > 0 && t0 < 1) out.AddIncident(ref, Lerp(a, b, t0), reach);
        if (cb > 0 && t1 > 0 && t1 < 1) out.AddIncident(ref, Lerp(a, b, t1), reach);
    }
}

void AddPoint(const Reference& ref, const btVector3& p, btScalar reach, Candidates& out) {
    Vertex v = Project(ref, p);
    if (ref.Contains(v.u1, v.u2)) out.AddIncident(ref, v, reach);
}

// Points of the reference outline that lie over the incident face: carried along the normal onto
// the incident face's plane.
void AddReferencePoints(const Reference& ref, const btVector3* points, int n, const IncidentFace& face,
                        btScalar reach, Candidates& out) {
    btScalar facing = ref.normal.dot(face.normal);
    if (btFabs(facing) < kMinFacing) return;
    for (int i = 0; i < n; ++i) {
        const btVector3& x = points[i];
        btScalar t = (face.centre - x).dot(face.normal) / facing;
        if (t > reach) continue;
        btVector3 y = x + ref.normal * t;
        if (!face.Contains(y)) continue;
        btVector3 rel = x - ref.origin;
        out.Add({x, y, t, rel.dot(ref.t1), rel.dot(ref.t2)});
    }
}

// The incident cylinder's cap that faces the reference, as a ring of rim points clipped against the
// reference outline, and the far cap's rim point below the lowest one (both rim ends of a coin on its
// edge). `align`, when given, turns a flat ring (a coin lying on another, off-centre).
IncidentFace AddIncidentCylinder(const Reference& ref, const Body& c, const btVector3* align, btScalar reach,
                                 Candidates& out) {
    const btVector3& n = ref.normal;
    btScalar na = n.dot(c.axis);
    btScalar s = na >= 0 ? 1 : -1;
    btVector3 cap = c.centre - c.axis * (s * c.halfHeight);
    btVector3 down = c.axis * na - n;  // across the cap, towards the reference
    btScalar tilt = down.length();
    bool tilted = tilt > kFlat;
    btVector3 w = tilted ? down / tilt : Across(align ? *align : c.side, c.axis, c.side);
    btVector3 v = c.axis.cross(w);

    Vertex ring[kRing];
    for (int i = 0; i < kRing; ++i) ring[i] = Project(ref, cap + (w * kRingCos[i] + v * kRingSin[i]) * c.radius);
    ClipPolygon(ref, ring, kRing, reach, out);
    if (tilted) AddPoint(ref, c.centre + c.axis * (s * c.halfHeight) + w * c.radius, reach, out);
    return {cap, c.axis, w, v, true, c.radius, 0};
}

// The cap of `c` that faces `towards`, as a reference disc. Its axes follow the offset of `towards`
// across the cap when that is clear, else the body's own side axis.
Reference CapReference(const Body& c, const btVector3& towards) {
    Reference ref;
    btScalar s = (towards - c.centre).dot(c.axis) >= 0 ? 1 : -1;
    ref.normal = c.axis * s;
    ref.origin = c.centre + ref.normal * c.halfHeight;
    btVector3 offset = towards - ref.origin;
    offset -= ref.normal * offset.dot(ref.normal);
    btScalar len = offset.length();
    ref.t1 = len > kOffsetAlign * c.radius ? offset / len : c.side;
    ref.t2 = ref.normal.cross(ref.t1);
    ref.disc = true;
    ref.e1 = c.radius;
    return ref;
}

void RingOf(const Reference& ref, btVector3* out) {
    for (int i = 0; i < kRing; ++i) out[i] = ref.origin + (ref.t1 * kRingCos[i] + ref.t2 * kRingSin[i]) * ref.e1;
}

// ---------------------------------------------------------------------------------------------
// 3. Reducing to four points
// ---------------------------------------------------------------------------------------------

// The deepest point, the point furthest from it, and the two that span the largest triangles on
// either side of that line: the four that cover the touching area best. Where the candidates are
// about equally deep (a coin lying on a face) the first goes by place, the point furthest along the
// reference's first axis: a pick by depth would jump between points as a resting coin rocks by a
// hair, and each jump loses the solver's warm start.
int Reduce(const Candidates& in, const Candidate** out) {
    int n = in.count;
    if (n <= 4) {
        for (int i = 0; i < n; ++i) out[i] = &in.items[i];
        return n;
    }
    int first = 0, deepest = 0;
    btScalar firstKey = -BT_LARGE_FLOAT;
    for (int i = 0; i < n; ++i) {
        btScalar key = in.items[i].u1 + btScalar(1e-3) * in.items[i].u2;
        if (key > firstKey) firstKey = key, first = i;
        if (in.items[i].h < in.items[deepest].h) deepest = i;
    }
    if (in.items[deepest].h < in.items[first].h - kDepthTie) first = deepest;
    const Candidate& p0 = in.items[first];
    int second = -1;
    btScalar far2 = btScalar(1e-6);
    for (int i = 0; i < n; ++i) {
        btScalar d1 = in.items[i].u1 - p0.u1, d2 = in.items[i].u2 - p0.u2;
        btScalar d = d1 * d1 + d2 * d2;
        if (d > far2) far2 = d, second = i;
    }
    int count = 0;
    out[count++] = &p0;
    if (second < 0) return count;
    const Candidate& p1 = in.items[second];
    btScalar e1 = p1.u1 - p0.u1, e2 = p1.u2 - p0.u2;
    int left = -1, right = -1;
    btScalar most = btScalar(1e-7), least = -btScalar(1e-7);
    for (int i = 0; i < n; ++i) {
        btScalar area = e1 * (in.items[i].u2 - p0.u2) - e2 * (in.items[i].u1 - p0.u1);
        if (area > most) most = area, left = i;
        if (area < least) least = area, right = i;
    }
    if (left >= 0) out[count++] = &in.items[left];
    out[count++] = &p1;
    if (right >= 0) out[count++] = &in.items[right];
    return count;
}

// Writes the reduced candidates as contact points. With the reference on A the normal of the
// manifold (from B towards A) is the reference normal turned round.
void Emit(const Reference& ref, const Candidates& candidates, bool referenceIsA, Feature feature, Manifold& out) {
    const Candidate* chosen[4];
    int n = Reduce(candidates, chosen);
    out.count = n;
    out.feature = feature;
    out.normalOnB = referenceIsA ? -ref.normal : ref.normal;
    for (int i = 0; i < n; ++i) {
        const Candidate& c = *chosen[i];
        out.points[i] = referenceIsA ? Point{c.onRef, c.onInc, c.h} : Point{c.onInc, c.onRef, c.h};
    }
}

// Which feature the contact comes from: the best separation, with caps and faces (and last step's
// choice) given a small head start.
struct Choice {
    Feature feature = Feature::None;
    btScalar score = -BT_LARGE_FLOAT;

    void Offer(Feature f, btScalar separation, bool isFace, Feature hint) {
        btScalar s = separation + (isFace ? kFaceBonus : 0) + (f == hint ? kHintBonus : 0);
        if (s > score) score = s, feature = f;
    }
};

// ---------------------------------------------------------------------------------------------
// 4. Cylinder against box (worked in the box's frame)
// ---------------------------------------------------------------------------------------------

// A side touch: the cylinder's rim or side on a box edge or corner. Up to two points: the lowest rim
// point along the axis and the other cap's point beside it (a coin flat against a corner).
void SideOnBox(const Body& c, const btVector3& half, const btVector3& n, btScalar reach, Manifold& out) {
    btVector3 w = Across(-n, c.axis, c.side);
    out.count = 0;
    out.feature = Feature::Side;
    out.normalOnB = n;
    for (btScalar s : {btScalar(1), btScalar(-1)}) {
        btVector3 p = c.centre + c.axis * (s * c.halfHeight) + w * c.radius;
        btVector3 q(0, 0, 0);
        for (int k = 0; k < 3; ++k)
            q[k] = btFabs(n[k]) > btScalar(1e-3) ? (n[k] > 0 ? half[k] : -half[k]) : btClamped(p[k], -half[k], half[k]);
        btScalar h = (p - q).dot(n);
        if (h <= reach) out.points[out.count++] = {p, q, h};
    }
}

void ToWorld(const btTransform& pose, Manifold& m) {
    m.normalOnB = pose.getBasis() * m.normalOnB;
    for (int i = 0; i < m.count; ++i) {
        m.points[i].onA = pose(m.points[i].onA);
        m.points[i].onB = pose(m.points[i].onB);
    }
}

}  // namespace

bool CylinderBox(const Cylinder& cylinder, const Box& box, btScalar reach, Feature hint, Manifold& out) {
    out.count = 0;
    out.feature = Feature::None;
    const btVector3& e = box.halfExtents;
    const Body c = BodyIn(cylinder, box.pose.inverseTimes(cylinder.pose));
    const btVector3& p = c.centre;

    // 1. Separating axes.
    Choice choice;
    int faceAxis = 0;
    btScalar faceSeparation = -BT_LARGE_FLOAT;
    for (int i = 0; i < 3; ++i) {
        btScalar s = btFabs(p[i]) - e[i] - Extent(c, kUnit[i]);
        if (s > reach) return false;
        if (s > faceSeparation) faceSeparation = s, faceAxis = i;
    }
    choice.Offer(Feature::FaceOfB, faceSeparation, true, hint);

    btVector3 absAxis = c.axis.absolute();
    btScalar capSeparation = btFabs(p.dot(c.axis)) - c.halfHeight - e.dot(absAxis);
    if (capSeparation > reach) return false;
    choice.Offer(Feature::CapOfA, capSeparation, true, hint);

    // The side against the box's edges, and against the nearest edge or corner.
    btVector3 sideNormal(0, 1, 0);
    btScalar sideSeparation = -BT_LARGE_FLOAT;
    auto side = [&](btVector3 n) {
        btScalar len = n.length();
        if (len < btScalar(0.05)) return true;
        n /= len;
        if (n.dot(p) < 0) n = -n;
        btScalar s = n.dot(p) - e.dot(n.absolute()) - Extent(c, n);
        if (s > reach) return false;
        if (s > sideSeparation) sideSeparation = s, sideNormal = n;
        return true;
    };
    for (int i = 0; i < 3; ++i)
        if (!side(c.axis.cross(kUnit[i]))) return false;
    btVector3 outside = p - btVector3(btClamped(p.x(), -e.x(), e.x()), btClamped(p.y(), -e.y(), e.y()),
                                      btClamped(p.z(), -e.z(), e.z()));
    int outsideAxes = (outside.x() != 0) + (outside.y() != 0) + (outside.z() != 0);
    if (outsideAxes >= 2 && !side(outside)) return false;
    choice.Offer(Feature::Side, sideSeparation, false, hint);

    // 2. The manifold of the chosen feature.
    Candidates candidates;
    switch (choice.feature) {
    case Feature::FaceOfB: {
        int i = faceAxis, j = (i + 1) % 3, k = (i + 2) % 3;
        btScalar s = p[i] >= 0 ? 1 : -1;
        Reference ref;
        ref.normal = kUnit[i] * s;
        ref.origin = ref.normal * e[i];
        ref.t1 = kUnit[j];
        ref.t2 = kUnit[k];
        ref.e1 = e[j];
        ref.e2 = e[k];
        IncidentFace cap = AddIncidentCylinder(ref, c, nullptr, reach, candidates);
        // A box face smaller than the coin: its corners under the cap.
        btVector3 corners[4];
        for (int q = 0; q < 4; ++q)
            corners[q] = ref.origin + ref.t1 * (q & 1 ? e[j] : -e[j]) + ref.t2 * (q & 2 ? e[k] : -e[k]);
        AddReferencePoints(ref, corners, 4, cap, reach, candidates);
        Emit(ref, candidates, false, Feature::FaceOfB, out);
        break;
    }
    case Feature::CapOfA: {
        // The box's edge or corner on the coin's face: the box face turned most towards the cap,
        // clipped against the cap's disc.
        Reference ref = CapReference(c, btVector3(0, 0, 0));
        const btVector3& n = ref.normal;
        int i = n.absolute().maxAxis(), j = (i + 1) % 3, k = (i + 2) % 3;
        btScalar s = n[i] > 0 ? -1 : 1;
        IncidentFace face{kUnit[i] * (s * e[i]), kUnit[i] * s, kUnit[j], kUnit[k], false, e[j], e[k]};
        const btScalar cj[4] = {-1, 1, 1, -1}, ck[4] = {-1, -1, 1, 1};
        Vertex polygon[4];
        for (int q = 0; q < 4; ++q)
            polygon[q] = Project(ref, face.centre + kUnit[j] * (cj[q] * e[j]) + kUnit[k] * (ck[q] * e[k]));
        ClipPolygon(ref, polygon, 4, reach, candidates);
        btVector3 ring[kRing];
        RingOf(ref, ring);
        AddReferencePoints(ref, ring, kRing, face, reach, candidates);
        Emit(ref, candidates, true, Feature::CapOfA, out);
        break;
    }
    default:
        SideOnBox(c, e, sideNormal, reach, out);
        break;
    }
    if (out.count == 0) return false;
    ToWorld(box.pose, out);
    return true;
}

// ---------------------------------------------------------------------------------------------
// 5. Cylinder against cylinder (worked in world space)
// ---------------------------------------------------------------------------------------------

namespace {

// One coin's cap as the reference, the other coin clipped against it.
void CapOnCap(const Body& ref_body, const Body& inc, bool referenceIsA, btScalar reach, Manifold& out) {
    Reference ref = CapReference(ref_body, inc.centre);
    // A flat incident ring lines up with the offset too, pointing back at the reference's centre.
    btVector3 toward = ref_body.centre - inc.centre;
    btVector3 back = Across(toward, ref.normal, ref.t1);
    btVector3 offset = toward - ref.normal * toward.dot(ref.normal);
    bool aligned = offset.length() > kOffsetAlign * std::min(ref_body.radius, inc.radius);
    Candidates candidates;
    IncidentFace face = AddIncidentCylinder(ref, inc, aligned ? &back : nullptr, reach, candidates);
    btVector3 ring[kRing];
    RingOf(ref, ring);
    AddReferencePoints(ref, ring, kRing, face, reach, candidates);
    Emit(ref, candidates, referenceIsA, referenceIsA ? Feature::CapOfA : Feature::CapOfB, out);
}

// Side by side: two coins' rims touching. Parallel coins touch along their side: one point in the
// middle of the stretch the sides share (a coin's thickness gives no lever worth a second row in the
// solver). Otherwise the furthest points of each along the axis.
void SideBySide(const Body& a, const Body& b, const btVector3& n, btScalar reach, Manifold& out) {
    out.count = 0;
    out.feature = Feature::Side;
    out.normalOnB = -n;
    btVector3 onA, onB;
    if (btFabs(a.axis.dot(b.axis)) > btScalar(0.98) && btFabs(n.dot(a.axis)) < btScalar(0.2)) {
        btVector3 radial = Across(n, a.axis, a.side);
        btScalar along = (b.centre - a.centre).dot(a.axis);
        btScalar lo = std::max(-a.halfHeight, along - b.halfHeight);
        btScalar hi = std::min(a.halfHeight, along + b.halfHeight);
        onA = a.centre + a.axis * (btScalar(0.5) * (lo + hi)) + radial * a.radius;
        btScalar tb = btClamped((onA - b.centre).dot(b.axis), -b.halfHeight, b.halfHeight);
        onB = b.centre + b.axis * tb - Across(n, b.axis, radial) * b.radius;
    } else {
        onA = Support(a, n);
        onB = Support(b, -n);
    }
    btScalar h = (onB - onA).dot(n);
    if (h <= reach) out.points[out.count++] = {onA, onB, h};
}

// How deep a point lies inside a cylinder (negative: inside), and the way out of it.
btScalar DepthIn(const Body& c, const btVector3& p, btVector3& out) {
    btVector3 rel = p - c.centre;
    btScalar along = rel.dot(c.axis);
    btVector3 across = rel - c.axis * along;
    btScalar radial = across.length();
    btScalar fromSide = radial - c.radius, fromCap = btFabs(along) - c.halfHeight;
    if (fromSide > fromCap) {
        out = radial > btScalar(1e-9) ? across / radial : c.side;
        return fromSide;
    }
    out = c.axis * (along >= 0 ? 1 : -1);
    return fromCap;
}

// The rim of `rim` against the solid `body`: the deepest of its rim points inside it. Tilted coins
// crossing rim over rim overlap where neither cap nor side faces the other; the axes above miss that.
struct RimPoint {
    btVector3 p, out;
    btScalar depth = 0;
};

RimPoint DeepestRim(const Body& rim, const Body& body) {
    RimPoint best;
    btVector3 toward = Across(body.centre - rim.centre, rim.axis, rim.side);
    btVector3 v = rim.axis.cross(toward);
    const btScalar cosine = btFabs(rim.axis.dot(body.axis));
    const btScalar reachAlong = rim.radius * btSqrt(std::max(btScalar(0), 1 - cosine * cosine));
    for (btScalar s : {btScalar(1), btScalar(-1)}) {
        btVector3 cap = rim.centre + rim.axis * (s * rim.halfHeight);
        // The whole ring lies no deeper from the caps than its centre less what it reaches along
        // the body's axis: nothing on it can beat the best so far.
        if (btFabs((cap - body.centre).dot(body.axis)) - reachAlong - body.halfHeight >= best.depth) continue;
        for (int i = 0; i < kRing; ++i) {
            RimPoint r;
            r.p = cap + (toward * kRingCos[i] + v * kRingSin[i]) * rim.radius;
            // A point's depth is the larger of its depths from the caps and from the side: either one
            // no deeper than the best so far rules it out before the square root.
            const btVector3 rel = r.p - body.centre;
            const btScalar along = rel.dot(body.axis);
            if (btFabs(along) - body.halfHeight >= best.depth) continue;
            const btScalar side = body.radius + best.depth;
            if (side > 0 && (rel - body.axis * along).length2() >= side * side) continue;
            r.depth = DepthIn(body, r.p, r.out);
            if (r.depth < best.depth) best = r;
        }
    }
    return best;
}

// Whether some point of the rims of `rim` may lie deeper than `depth` inside `body`. A rim point's
// depth is at least its cap centre's, less what the circle can reach: along the body's axis the
// radius times the sine between the axes, across it the whole radius. Coins lying face on face or
// side by side are ruled out here without visiting their rims.
bool RimMayReach(const Body& rim, const Body& body, btScalar depth) {
    btScalar cosine = btFabs(rim.axis.dot(body.axis));
    btScalar sine = btSqrt(std::max(btScalar(0), 1 - cosine * cosine));
    for (btScalar s : {btScalar(1), btScalar(-1)}) {
        btVector3 rel = rim.centre + rim.axis * (s * rim.halfHeight) - body.centre;
        btScalar along = rel.dot(body.axis);
        btScalar across = (rel - body.axis * along).length();
        btScalar fromCap = btFabs(along) - rim.radius * sine - body.halfHeight;
        btScalar fromSide = across - rim.radius - body.radius;
        if (std::max(fromCap, fromSide) < depth) return true;
    }
    return false;
}

// Where one coin's rim is inside the other deeper than the manifold says, the manifold is that one
// rim point, pushed out of the other coin the shortest way.
void RimCheck(const Body& a, const Body& b, Manifold& out) {
    constexpr btScalar kTolerance = btScalar(0.001);
    // Only a rim point deeper than the tolerance can change the manifold (the shallowest point is at
    // most 0); half of it leaves room for rounding.
    // A rim that cannot reach that deep is not visited: its depth stays 0, which never wins.
    const bool aMay = RimMayReach(a, b, -kTolerance / 2), bMay = RimMayReach(b, a, -kTolerance / 2);
    if (!aMay && !bMay) return;
    btScalar shallowest = 0;
    for (int i = 0; i < out.count; ++i) shallowest = std::min(shallowest, out.points[i].distance);
    RimPoint inB = aMay ? DeepestRim(a, b) : RimPoint{}, inA = bMay ? DeepestRim(b, a) : RimPoint{};
    if (std::min(inB.depth, inA.depth) >= shallowest - kTolerance) return;
    out.count = 1;
    out.feature = Feature::Side;
    if (inB.depth <= inA.depth) {
        out.normalOnB = inB.out;  // out of B, towards A
        out.points[0] = {inB.p, inB.p - inB.out * inB.depth, inB.depth};
    } else {
        out.normalOnB = -inA.out;
        out.points[0] = {inA.p - inA.out * inA.depth, inA.p, inA.depth};
    }
}

}  // namespace

bool CylinderCylinder(const Cylinder& cylA, const Cylinder& cylB, btScalar reach, Feature hint, Manifold& out) {
    out.count = 0;
    out.feature = Feature::None;
    const Body a = BodyIn(cylA, cylA.pose);
    const Body b = BodyIn(cylB, cylB.pose);
    const btVector3 d = b.centre - a.centre;

    // Bounding spheres first: most pairs of a pile are only neighbours.
    btScalar ra = btSqrt(a.radius * a.radius + a.halfHeight * a.halfHeight);
    btScalar rb = btSqrt(b.radius * b.radius + b.halfHeight * b.halfHeight);
    btScalar apart = ra + rb + reach;
    if (d.length2() > apart * apart) return false;

    Choice choice;
    btScalar capA = btFabs(d.dot(a.axis)) - a.halfHeight - Extent(b, a.axis);
    if (capA > reach) return false;
    btScalar capB = btFabs(d.dot(b.axis)) - b.halfHeight - Extent(a, b.axis);
    if (capB > reach) return false;
    choice.Offer(Feature::CapOfA, capA, true, hint);
    choice.Offer(Feature::CapOfB, capB, true, hint);

    btVector3 sideNormal = d.length2() > btScalar(1e-12) ? d.normalized() : a.axis;
    btScalar sideSeparation = -BT_LARGE_FLOAT;
    auto side = [&](btVector3 n) {
        btScalar len = n.length();
        if (len < btScalar(1e-4)) return true;  // no direction: the caps decide
        n /= len;
        if (n.dot(d) < 0) n = -n;
        btScalar s = n.dot(d) - Extent(a, n) - Extent(b, n);
        if (s > reach) return false;
        if (s > sideSeparation) sideSeparation = s, sideNormal = n;
        return true;
    };
    if (!side(d - a.axis * d.dot(a.axis)) || !side(d - b.axis * d.dot(b.axis)) || !side(d)) return false;
    btVector3 cross = a.axis.cross(b.axis);
    if (cross.length2() > btScalar(0.0025) && !side(cross)) return false;
    choice.Offer(Feature::Side, sideSeparation, false, hint);

    switch (choice.feature) {
    case Feature::CapOfA: CapOnCap(a, b, true, reach, out); break;
    case Feature::CapOfB: CapOnCap(b, a, false, reach, out); break;
    default: SideBySide(a, b, sideNormal, reach, out); break;
    }
    RimCheck(a, b, out);
    return out.count > 0;
}

}  // namespace engine::contacts
