/*
 * Stores only local values and a link to the owner. World values are worked out on demand through
 * the chain of parents, and the world setters convert back to local ones.
 */
#pragma once
// Position, rotation and scale of an object relative to its parent. Every GameObject has one.
#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    Vec3 localPosition{0.0f};
    Quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale{1.0f};

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;

    Mat4 LocalMatrix() const;
    Mat4 WorldMatrix() const;

    Vec3 position() const;  // world
    void SetPosition(const Vec3& world);
    Quat rotation() const;  // world
    void SetRotation(const Quat& world);
    Vec3 lossyScale() const;

    Vec3 localEulerAngles() const { return ToEulerDegrees(localRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) { localRotation = EulerDegrees(degrees); }

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    // Only rotation enters here, so scale does not change the length.
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }

private:
    // Not owned. parent() follows it unchecked, so it must not be null and has to outlive this.
    GameObject* owner_;
};

}  // namespace engine
