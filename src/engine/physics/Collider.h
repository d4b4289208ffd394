#pragma once
// Base of the collision shapes. A collider joins the Rigidbody on its own object; an object with
// colliders and no Rigidbody is a static collider (it still follows its Transform when moved).
// Several colliders on one object make one compound body. Sizes are in the object's local units
// and scale with its Transform.
//
// Prefab fields shared by every collider: { "isTrigger": false, "center": [x,y,z],
//   "friction": 0.5, "restitution": 0, "rollingFriction": 0, "spinningFriction": 0,
//   "margin": -1 (automatic) }
// Friction and restitution of a pair are the products of the two colliders' values.
#include "engine/scene/Component.h"
#include "engine/core/Math.h"

#include <memory>

class btCollisionShape;

namespace engine {

class Collider : public Component {
public:
    bool isTrigger = false;  // overlaps are reported, nothing is pushed
    Vec3 center{0.0f};       // offset of the shape in the object's local space
    float friction = 0.5f;
    float restitution = 0.0f;
    float rollingFriction = 0.0f;
    float spinningFriction = 0.0f;
    float margin = -1.0f;  // collision margin in world units; negative: Bullet's safe default

    // Tells the world to rebuild the body after a field of a live collider changed.
    void MarkChanged();

    // The shape at the given world scale, centred on its own origin.
    virtual std::shared_ptr<btCollisionShape> MakeShape(const Vec3& scale) const = 0;
    // Half of the thinnest extent at the given scale (for the fast-motion sweep).
    virtual float MinHalfExtent(const Vec3& scale) const = 0;

    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Collider() = default;
    Collider(const Collider&) = default;
    void ApplyMargin(btCollisionShape& shape) const;
};

}  // namespace engine
