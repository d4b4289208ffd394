/*
 * Builds a Bullet sphere from the radius and scale, and loads and saves the radius after the base
 * collider's fields.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/scene/JsonFields.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

std::shared_ptr<btCollisionShape> SphereCollider::MakeShape(const Vec3& scale) const {
    // Scale (1, 3, 2) turns 0.5 into 1.5; the floor keeps a zero scale from giving a zero radius.
    float r = std::max(radius * std::max({scale.x, scale.y, scale.z}), 1e-4f);
    // A sphere's margin is its radius; there is nothing to tune.
    return std::make_shared<btSphereShape>(r);
}

float SphereCollider::MinHalfExtent(const Vec3& scale) const {
    return radius * std::max({scale.x, scale.y, scale.z});
}

void SphereCollider::Load(const nlohmann::json& f) {
    Collider::Load(f);
    json_fields::Read(f, kTypeName, "radius", radius);
}

void SphereCollider::Save(nlohmann::json& f) const {
    Collider::Save(f);
    f["radius"] = radius;
}

}  // namespace engine
