#pragma once
// The convex hull of a set of local points (prize items with odd outlines, a low-poly coin).
// Prefab fields: { "type": "ConvexCollider", "points": [[x,y,z], ...] } plus the collider fields.
// Fewer than four points make no shape (logged), and the object gets no body.
#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

class ConvexCollider final : public Collider {
    ENGINE_COMPONENT(ConvexCollider)
public:
    std::vector<Vec3> points;

    ConvexCollider() = default;
    explicit ConvexCollider(std::vector<Vec3> p) : points(std::move(p)) {}

    // Points of a flat prism with `sides` sides about Y: a low-poly coin.
    static std::vector<Vec3> PrismPoints(float radius, float height, int sides);

    std::shared_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;
    float MinHalfExtent(const Vec3& scale) const override;
    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;
};

}  // namespace engine
