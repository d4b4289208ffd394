#pragma once
// A cylinder about the local Y axis: the coin. Radius scales with the larger of the X and Z
// scales, height with Y. Prefab fields: { "type": "CylinderCollider", "radius": 0.5,
// "height": 1 } plus the collider fields.
#include "engine/physics/Collider.h"

namespace engine {

class CylinderCollider final : public Collider {
    ENGINE_COMPONENT(CylinderCollider)
public:
    float radius = 0.5f;
    float height = 1.0f;

    CylinderCollider() = default;
    CylinderCollider(float r, float h) : radius(r), height(h) {}

    std::shared_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;
    float MinHalfExtent(const Vec3& scale) const override;
    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;
};

}  // namespace engine
