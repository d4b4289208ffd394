#pragma once
// A box. Prefab fields: { "type": "BoxCollider", "size": [x,y,z] } plus the collider fields.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
    ENGINE_COMPONENT(BoxCollider)
public:
    Vec3 size{1.0f};

    BoxCollider() = default;
    explicit BoxCollider(const Vec3& s) : size(s) {}

    std::shared_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;
    float MinHalfExtent(const Vec3& scale) const override;
    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;
};

}  // namespace engine
