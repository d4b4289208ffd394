#pragma once
// Makes Rigidbody and the colliders known to prefabs by type name. The app calls it at boot.
namespace engine {
void RegisterPhysicsComponents();
}
