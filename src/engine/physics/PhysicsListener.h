#pragma once
// Contact and trigger notifications. Any component that also derives from PhysicsListener hears
// about the contacts of the object it sits on. The world gathers them during a fixed step and
// delivers them on the main thread right after it, in the order they began; both objects of a
// pair are told, each about the other.
#include "engine/scene/GameObject.h"
#include "engine/core/Math.h"

#include <string>

namespace engine {

class Collider;
class Rigidbody;

// What a solid contact tells the object it happened to.
struct Collision {
    GameObject* gameObject = nullptr;  // the other object
    Rigidbody* rigidbody = nullptr;    // the other's body; null for a static collider
    Collider* collider = nullptr;      // the other's first collider
    Vec3 point{0.0f};                  // a contact point in world space
    Vec3 normal{0.0f, 1.0f, 0.0f};     // unit, from the other object towards this one
    Vec3 relativeVelocity{0.0f};       // this object's velocity minus the other's when it began
    float impulse = 0.0f;              // normal impulse the solver applied in that step

    const std::string& name() const { return gameObject->name(); }
    const std::string& tag() const { return gameObject->tag(); }
    int layer() const { return gameObject->layer(); }
    bool CompareTag(const std::string& t) const { return gameObject->tag() == t; }
};

// What a trigger overlap tells each side: the other object.
struct TriggerContact {
    GameObject* gameObject = nullptr;  // the other object
    Rigidbody* rigidbody = nullptr;    // the other's body; null for a static collider
    Collider* collider = nullptr;      // the other's first collider

    const std::string& name() const { return gameObject->name(); }
    const std::string& tag() const { return gameObject->tag(); }
    int layer() const { return gameObject->layer(); }
    bool CompareTag(const std::string& t) const { return gameObject->tag() == t; }
};

class PhysicsListener {
public:
    virtual ~PhysicsListener() = default;
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnTriggerEnter(const TriggerContact& other) {}
    virtual void OnTriggerStay(const TriggerContact& other) {}  // every fixed step while inside
    virtual void OnTriggerExit(const TriggerContact& other) {}
};

}  // namespace engine
