/*
 * Builds a Bullet convex hull from local points, which are set directly, read from JSON or made by
 * PrismPoints. The scale is multiplied into the points, so the finished shape carries no scaling
 * of its own. The thinnest scaled extent also decides the automatic margin.
 */
#include "engine/physics/ConvexCollider.h"

#include "engine/core/Log.h"
#include "engine/scene/JsonFields.h"
#include "engine/scene/GameObject.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<Vec3> ConvexCollider::PrismPoints(float radius, float height, int sides) {
    std::vector<Vec3> out;
    // Fewer than three sides enclose no area. Each side adds a top and a bottom point, so 12 sides
    // give 24 points.
    sides = std::max(sides, 3);
    for (int i = 0; i < sides; ++i) {
        float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
        float x = radius * std::cos(a), z = radius * std::sin(a);
        out.push_back({x, height * 0.5f, z});
        out.push_back({x, -height * 0.5f, z});
    }
    return out;
}

std::shared_ptr<btCollisionShape> ConvexCollider::MakeShape(const Vec3& scale) const {
    if (points.size() < 4) {
        Log::Error("ConvexCollider on '{}': {} points; a hull needs at least 4",
                   gameObject() ? gameObject()->Path() : std::string("?"), points.size());
        return nullptr;
    }
    auto shape = std::make_shared<btConvexHullShape>();
    // Passing false puts off the bounds update, which recalcLocalAabb then does once for the whole
    // hull.
    for (const Vec3& p : points) shape->addPoint(btVector3(p.x * scale.x, p.y * scale.y, p.z * scale.z), false);
    shape->recalcLocalAabb();
    // Faces and edges for the clipping contact: a flat hull on a flat face gets a full manifold in
    // one step (GJK alone adds one point per step and lets a stack walk).
    shape->initializePolyhedralFeatures();
    // The automatic margin follows the size: a half extent of 0.1 gives 0.01, and from 0.4 upwards
    // it stays at 0.04.
    if (margin >= 0.0f) {
        shape->setMargin(margin);
    } else {
        // Bullet's hull margin sits outside the points; keep it thin against the smallest extent.
        shape->setMargin(std::min(0.04f, 0.1f * std::max(MinHalfExtent(scale), 1e-4f)));
    }
    return shape;
}

float ConvexCollider::MinHalfExtent(const Vec3& scale) const {
    // Without this, the inverted starting corners would give a half extent of -1e30.
    if (points.empty()) return 0.0f;
    Vec3 lo(1e30f), hi(-1e30f);
    for (const Vec3& p : points) {
        lo = glm::min(lo, p * scale);
        hi = glm::max(hi, p * scale);
    }
    Vec3 half = (hi - lo) * 0.5f;
    return std::min({half.x, half.y, half.z});
}

void ConvexCollider::Load(const nlohmann::json& f) {
    Collider::Load(f);
    auto it = f.find("points");
    if (it == f.end()) return;
    if (!it->is_array()) {
        Log::Error("ConvexCollider.points: {} is not a list of [x,y,z]", it->dump());
        return;
    }
    // Gathered aside and moved in only when the last entry has read, so a bad entry leaves the
    // earlier points whole. An empty list is accepted and clears them.
    std::vector<Vec3> read;
    for (const auto& p : *it) {
        Vec3 v;
        if (!json_fields::ToVec3(p, v)) {
            Log::Error("ConvexCollider.points: {} is not [x,y,z]; the list is ignored", p.dump());
            return;
        }
        read.push_back(v);
    }
    points = std::move(read);
}

void ConvexCollider::Save(nlohmann::json& f) const {
    Collider::Save(f);
    nlohmann::json list = nlohmann::json::array();
    for (const Vec3& p : points) list.push_back(json_fields::Vec3Json(p));
    f["points"] = std::move(list);
}

}  // namespace engine
