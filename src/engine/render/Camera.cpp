/*
 * Turns a camera's settings and its object's transform into matrices and screen conversions, and
 * keeps the list of live cameras. OnEnable and OnDisable maintain that list, from which AllByDepth
 * and Main pick those active at the moment of the call. The matrices are computed afresh on every
 * call, so a changed field or transform takes effect at once, and both screen conversions are
 * built on them.
 */
#include "engine/render/Camera.h"

#include "engine/platform/Window.h"
#include "engine/scene/JsonFields.h"
#include "engine/scene/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {
namespace {

// Raw pointers that own nothing: a camera must leave the list before it dies, which OnDisable and
// OnDestroy see to.
std::vector<Camera*>& Registered() {
    static std::vector<Camera*> cameras;
    return cameras;
}

void Unregister(Camera* c) {
    auto& all = Registered();
    all.erase(std::remove(all.begin(), all.end(), c), all.end());
}

const char* ClearName(CameraClear c) {
    switch (c) {
    case CameraClear::SolidColor: return "SolidColor";
    case CameraClear::DepthOnly: return "DepthOnly";
    case CameraClear::Nothing: return "Nothing";
    }
    return "SolidColor";
}

}  // namespace

float Camera::aspect() const {
    if (targetTexture) return static_cast<float>(targetTexture->width()) / static_cast<float>(targetTexture->height());
    return static_cast<float>(Window::Width()) / static_cast<float>(std::max(Window::Height(), 1));
}

Mat4 Camera::ViewMatrix() const {
    // Rigid part of the world transform (scale does not zoom a camera), then the camera's +Z
    // turned into GL's -Z.
    const Transform& t = transform();
    const Mat4 world = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // The inverse takes the world into camera space, where what lies in front has positive z; the
    // scale then negates z. A point 5 units ahead ends at z = -5, as glm::perspective expects.
    return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClip, farClip);
}

Ray Camera::ScreenPointToRay(Vec2 p) const {
    const float w = static_cast<float>(Window::Width()), h = static_cast<float>(Window::Height());
    const Vec2 ndc{2.0f * p.x / w - 1.0f, 1.0f - 2.0f * p.y / h};
    const Mat4 inv = glm::inverse(ProjectionMatrix() * ViewMatrix());
    Vec4 nearPoint = inv * Vec4(ndc, -1.0f, 1.0f);
    Vec4 farPoint = inv * Vec4(ndc, 1.0f, 1.0f);
    // Undoes the perspective divide. The ray therefore starts on the near plane, not at the
    // camera's position.
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {Vec3(nearPoint), glm::normalize(Vec3(farPoint - nearPoint))};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec4 eye = ViewMatrix() * Vec4(world, 1.0f);
    Vec4 clip = ProjectionMatrix() * eye;
    // w equals the distance ahead, so a point level with the camera would divide by zero. Points
    // behind still give an x and y, mirrored, so callers must check that z is positive.
    if (std::abs(clip.w) < 1e-6f) clip.w = 1e-6f;
    const Vec3 ndc = Vec3(clip) / clip.w;
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(Window::Width()),
            (1.0f - ndc.y) * 0.5f * static_cast<float>(Window::Height()), -eye.z};
}

void Camera::AllByDepth(std::vector<Camera*>& out) {
    out.clear();
    for (Camera* c : Registered()) {
        if (!c->isActiveAndEnabled()) continue;
        // Insertion keeps equal depths in creation order without the buffer a stable sort takes.
        auto at = std::upper_bound(out.begin(), out.end(), c->depth, [](float d, Camera* o) { return d < o->depth; });
        out.insert(at, c);
    }
}

std::vector<Camera*> Camera::AllByDepth() {
    std::vector<Camera*> cameras;
    AllByDepth(cameras);
    return cameras;
}

Camera* Camera::Main() {
    Camera* main = nullptr;
    // The strict comparison keeps the earliest of equal depths, the same camera AllByDepth puts
    // first, without building a list.
    for (Camera* c : Registered())
        if (c->isActiveAndEnabled() && (!main || c->depth < main->depth)) main = c;
    return main;
}

void Camera::Load(const nlohmann::json& f) {
    using namespace json_fields;
    Read(f, "Camera", "fieldOfView", fieldOfView);
    Read(f, "Camera", "nearClip", nearClip);
    Read(f, "Camera", "farClip", farClip);
    ReadColor(f, "Camera", "backgroundColor", backgroundColor);
    Read(f, "Camera", "depth", depth);
    Read(f, "Camera", "cullingMask", cullingMask);
    if (auto it = f.find("clearFlags"); it != f.end()) {
        const std::string v = it->is_string() ? it->get<std::string>() : "";
        if (v == "SolidColor") clearFlags = CameraClear::SolidColor;
        else if (v == "DepthOnly") clearFlags = CameraClear::DepthOnly;
        else if (v == "Nothing") clearFlags = CameraClear::Nothing;
        else Log::Error("Camera.clearFlags: {} is not SolidColor, DepthOnly or Nothing", it->dump());
    }
    // The two are replaced together: near 5 with far 2 becomes 0.3 and 100, since keeping one of
    // them could still leave the pair out of order.
    if (nearClip <= 0.0f || farClip <= nearClip) {
        Log::Error("Camera: near {} / far {} must satisfy 0 < near < far; using 0.3 / 100", nearClip, farClip);
        nearClip = 0.3f;
        farClip = 100.0f;
    }
}

void Camera::Save(nlohmann::json& f) const {
    f["fieldOfView"] = fieldOfView;
    f["nearClip"] = nearClip;
    f["farClip"] = farClip;
    f["backgroundColor"] = json_fields::ColorJson(backgroundColor);
    f["clearFlags"] = ClearName(clearFlags);
    f["depth"] = depth;
    f["cullingMask"] = cullingMask;
}

void Camera::OnEnable() {
    // Removing first keeps a repeated enable from listing the camera twice. It also moves the
    // camera to the end, behind others of its depth.
    Unregister(this);
    Registered().push_back(this);
}

void Camera::OnDisable() { Unregister(this); }
void Camera::OnDestroy() { Unregister(this); }

}  // namespace engine
