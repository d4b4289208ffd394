// Registration of the physics components for prefabs.
#include "engine/physics/PhysicsComponents.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

// Passes five concrete component types to ComponentRegistry as template arguments, which is why
// their headers are included above; the list is written by hand, so a new collider type needs its
// own include and line.
void RegisterPhysicsComponents() {
    ComponentRegistry::Register<Rigidbody>();
    ComponentRegistry::Register<BoxCollider>();
    ComponentRegistry::Register<CylinderCollider>();
    ComponentRegistry::Register<SphereCollider>();
    ComponentRegistry::Register<ConvexCollider>();
}

}  // namespace engine
