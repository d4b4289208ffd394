/*
 * Derives world values from local ones by walking up the parents on each call. Nothing is cached,
 * so a change to a local field higher up shows at once, at a cost that grows with depth.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Mat4 Transform::LocalMatrix() const {
    // Built as T * R * S, so a point is scaled first, then rotated, then moved.
    Mat4 m = glm::translate(Mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

Mat4 Transform::WorldMatrix() const {
    Mat4 m = LocalMatrix();
    for (Transform* p = parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
    return m;
}

Vec3 Transform::position() const { return Vec3(WorldMatrix()[3]); }

void Transform::SetPosition(const Vec3& world) {
    Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    Quat q = localRotation;
    for (Transform* p = parent(); p; p = p->parent()) q = p->localRotation * q;
    return q;
}

void Transform::SetRotation(const Quat& world) {
    Transform* p = parent();
    // With the parent turned 90 degrees about y and 120 wanted in the world, 30 is stored.
    localRotation = p ? glm::inverse(p->rotation()) * world : world;
}

Vec3 Transform::lossyScale() const {
    // Multiplies axis by axis and ignores rotation, so it only approximates when a rotated object
    // sits under an unevenly scaled parent.
    Vec3 s = localScale;
    for (Transform* p = parent(); p; p = p->parent()) s *= p->localScale;
    return s;
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(WorldMatrix() * Vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(WorldMatrix()) * Vec4(world, 1.0f));
}

}  // namespace engine
