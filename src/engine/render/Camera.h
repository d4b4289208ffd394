#pragma once
// A perspective camera. It looks along its object's forward (+Z), with +X to the right of the
// picture and +Y up. Cameras draw in order of `depth` (lowest first), into the window or into
// their render target.
#include "engine/render/RenderTarget.h"
#include "engine/scene/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {

enum class CameraClear { SolidColor, DepthOnly, Nothing };

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    Vec3 At(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
    ENGINE_COMPONENT(Camera)
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 100.0f;
    Color backgroundColor{0.08f, 0.08f, 0.1f, 1.0f};
    CameraClear clearFlags = CameraClear::SolidColor;
    int depth = 0;
    uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: draws objects of layer n
    RenderTarget* targetTexture = nullptr;  // null: the window (not saved in prefabs)
    // Where the window's picture is smoothed by a pass over it (the edge filter, see Renderer.h),
    // only this band of rows is filtered, as fractions of the height from the top (the union of
    // the window's cameras' bands); the rest is copied as drawn. A camera whose picture has edges
    // to smooth only in part of the screen (a table under a backdrop) saves the filter's cost of
    // the rest. Not saved in prefabs.
    Vec2 smoothedRows{0.0f, 1.0f};

    Camera() = default;
    Camera(const Camera& other) = default;

    // Width over height of what it draws into.
    float aspect() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    // A screen point in window pixels (top-left origin, y down, as Input reports it).
    Ray ScreenPointToRay(Vec2 screenPixels) const;
    // Window pixels (x, y from the top-left) and, in z, the distance in front of the camera.
    Vec3 WorldToScreenPoint(const Vec3& world) const;

    // Active cameras, lowest depth first (in order of creation among equals); the first is the main
    // one (null when none). The form with `out` reuses its storage.
    static void AllByDepth(std::vector<Camera*>& out);
    static std::vector<Camera*> AllByDepth();
    static Camera* Main();

    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace engine
