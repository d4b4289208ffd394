/*
 * Ties a collider to the physics world: enabling attaches it, disabling or destroying detaches it.
 * The fields shared by the collider types are read and written here, and the derived classes call
 * these versions before handling their own.
 */
#include "engine/physics/Collider.h"

#include "engine/scene/JsonFields.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

namespace engine {

void Collider::MarkChanged() {
    // The world is given the object rather than this collider, because colliders on one object
    // share a body.
    if (gameObject()) PhysicsWorld::Get().MarkChanged(gameObject());
}

void Collider::ApplyMargin(btCollisionShape& shape) const {
    // Zero is applied as a real margin; a negative value leaves the one the shape was constructed
    // with.
    if (margin >= 0.0f) shape.setMargin(margin);
}

void Collider::Load(const nlohmann::json& f) {
    using namespace json_fields;
    const char* type = TypeName();
    Read(f, type, "isTrigger", isTrigger);
    ReadVec3(f, type, "center", center);
    Read(f, type, "friction", friction);
    Read(f, type, "restitution", restitution);
    Read(f, type, "rollingFriction", rollingFriction);
    Read(f, type, "spinningFriction", spinningFriction);
    Read(f, type, "margin", margin);
}

void Collider::Save(nlohmann::json& f) const {
    f["isTrigger"] = isTrigger;
    f["center"] = json_fields::Vec3Json(center);
    f["friction"] = friction;
    f["restitution"] = restitution;
    f["rollingFriction"] = rollingFriction;
    f["spinningFriction"] = spinningFriction;
    f["margin"] = margin;
}

void Collider::OnEnable() { PhysicsWorld::Get().Attach(this); }
void Collider::OnDisable() { PhysicsWorld::Get().Detach(this); }
void Collider::OnDestroy() { PhysicsWorld::Get().Detach(this); }

}  // namespace engine
