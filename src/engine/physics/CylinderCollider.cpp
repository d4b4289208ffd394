/*
 * Makes a Bullet cylinder from a radius and a full height, which is halved because Bullet takes
 * half extents.
 */
#include "engine/physics/CylinderCollider.h"

#include "engine/scene/JsonFields.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

std::shared_ptr<btCollisionShape> CylinderCollider::MakeShape(const Vec3& scale) const {
    // The shape has to stay round, so uneven scales use the larger: radius 0.5 at X 2 and Z 3
    // gives 1.5.
    float r = std::max(radius * std::max(scale.x, scale.z), 1e-4f);
    float h = std::max(height * scale.y * 0.5f, 1e-4f);
    auto shape = std::make_shared<btCylinderShape>(btVector3(r, h, r));
    ApplyMargin(*shape);
    return shape;
}

float CylinderCollider::MinHalfExtent(const Vec3& scale) const {
    // For a coin the height decides: radius 0.5 and height 0.1 at scale 1 give 0.05.
    return std::min(radius * std::max(scale.x, scale.z), height * scale.y * 0.5f);
}

void CylinderCollider::Load(const nlohmann::json& f) {
    Collider::Load(f);
    json_fields::Read(f, kTypeName, "radius", radius);
    json_fields::Read(f, kTypeName, "height", height);
}

void CylinderCollider::Save(nlohmann::json& f) const {
    Collider::Save(f);
    f["radius"] = radius;
    f["height"] = height;
}

}  // namespace engine
