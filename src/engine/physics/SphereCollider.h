#pragma once
// A sphere; the radius scales with the largest axis. Prefab fields: { "type": "SphereCollider",
// "radius": 0.5 } plus the collider fields.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
    ENGINE_COMPONENT(SphereCollider)
public:
    float radius = 0.5f;

    SphereCollider() = default;
    explicit SphereCollider(float r) : radius(r) {}

    std::shared_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;
    float MinHalfExtent(const Vec3& scale) const override;
    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;
};

}  // namespace engine
