#pragma once
// A simulated body. It needs at least one collider on its object to take part in the world.
//
// Dynamic bodies are moved by the world, which writes their pose into the Transform after every
// fixed step; moving the Transform (or calling SetPosition / SetRotation) teleports them.
// Kinematic bodies follow their Transform (an animated pusher): the world gives them the velocity
// of that motion, so they push dynamic bodies the way a moving plate does.
//
// Damping is drag per second as the game's tuning expects: every step the velocity scales by
// 1 / (1 + dt * damping).
//
// Prefab fields: { "type": "Rigidbody", "mass": 1, "linearDamping": 0, "angularDamping": 0.05,
//   "useGravity": true, "isKinematic": false, "constraints": ["FreezeRotationX", ...],
//   "continuous": true }
#include "engine/scene/Component.h"
#include "engine/core/Math.h"

#include <cstdint>

class btRigidBody;

namespace engine {

namespace RigidbodyConstraints {
enum : uint32_t {
    None = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
}

enum class ForceMode {
    Force,           // newtons, over the next step
    Acceleration,    // metres per second squared, over the next step, mass ignored
    Impulse,         // newton-seconds, at once
    VelocityChange,  // metres per second, at once, mass ignored
};

struct RigidbodyDef {
    float mass = 1.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    uint32_t constraints = RigidbodyConstraints::None;
    bool continuous = true;  // sweep small fast bodies so they cannot pass through thin walls
};

class Rigidbody final : public Component {
    ENGINE_COMPONENT(Rigidbody)
public:
    Rigidbody() = default;
    explicit Rigidbody(const RigidbodyDef& def) : def_(def) {}
    Rigidbody(const Rigidbody& other);

    float mass() const { return def_.mass; }
    void SetMass(float mass);
    float linearDamping() const { return def_.linearDamping; }
    void SetLinearDamping(float damping);
    float angularDamping() const { return def_.angularDamping; }
    void SetAngularDamping(float damping);
    bool useGravity() const { return def_.useGravity; }
    void SetUseGravity(bool on);
    bool isKinematic() const { return def_.isKinematic; }
    void SetIsKinematic(bool kinematic);
    uint32_t constraints() const { return def_.constraints; }
    void SetConstraints(uint32_t constraints);
    bool freezeRotation() const;
    void SetFreezeRotation(bool freeze);  // all three rotation axes
    bool continuous() const { return def_.continuous; }
    void SetContinuous(bool on);

    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(const Vec3& w);

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // A push away from `origin`, full at the origin and falling linearly to nothing at `radius`
    // (no fall-off when radius is 0); `upwardsModifier` moves the origin down so bodies also lift.
    void AddExplosionForce(float force, const Vec3& origin, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Impulse);

    // Teleports: the body and its Transform jump, without a velocity from the jump.
    Vec3 position() const;
    void SetPosition(const Vec3& world);
    Quat rotation() const;
    void SetRotation(const Quat& world);
    // Kinematic motion: the body travels to the pose within the next step, pushing what it meets.
    void MovePosition(const Vec3& world);
    void MoveRotation(const Quat& world);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    // The Bullet body while the object is in the world (null before the first step or while
    // inactive). For tuning and tools.
    btRigidBody* bulletBody() const { return body_; }

    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    void ApplyFactors() const;
    void ApplyDamping() const;
    void ApplyGravity() const;
    void ApplyContinuous() const;

    RigidbodyDef def_;
    Vec3 velocity_{0.0f};  // kept while the body is out of the world
    Vec3 angularVelocity_{0.0f};
    bool sleepWanted_ = false;
    btRigidBody* body_ = nullptr;  // owned by the world
    float minHalfExtent_ = 0.0f;   // of its shape, set by the world
};

}  // namespace engine
