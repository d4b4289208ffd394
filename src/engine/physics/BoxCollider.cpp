/*
 * Turns the box's full edge lengths into the half extents Bullet takes, and stores those lengths
 * beside the shared collider fields.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/scene/JsonFields.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

std::shared_ptr<btCollisionShape> BoxCollider::MakeShape(const Vec3& scale) const {
    // The floor keeps a flat box from having zero thickness, and abs accepts a mirrored scale:
    // size 2 at scale -3 gives 3.
    Vec3 half = glm::max(glm::abs(size * scale) * 0.5f, Vec3(1e-4f));
    auto shape = std::make_shared<btBoxShape>(btVector3(half.x, half.y, half.z));
    ApplyMargin(*shape);
    return shape;
}

float BoxCollider::MinHalfExtent(const Vec3& scale) const {
    Vec3 half = glm::abs(size * scale) * 0.5f;
    return std::min({half.x, half.y, half.z});
}

void BoxCollider::Load(const nlohmann::json& f) {
    Collider::Load(f);
    json_fields::ReadVec3(f, kTypeName, "size", size);
}

void BoxCollider::Save(nlohmann::json& f) const {
    Collider::Save(f);
    f["size"] = json_fields::Vec3Json(size);
}

}  // namespace engine
