/*
 * Converts between screen, local plane and canvas pixels, and turns a stroke segment into vertices
 * or stamp corners. A pointer goes through ScreenToSurface, then LocalToPixel, and the pixel
 * segment becomes either a strip plus a quad or a row of stamps. The functions keep no state.
 * StampCorners takes its centres from SweepSamples, so both space their points alike.
 */
#include "engine/render/PaintGeometry.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace engine::paint {
namespace {

constexpr float kPixelsPerUnit = 100.0f;
constexpr float kWedge = 0.2f;          // radians per wedge of the round ends
constexpr float kFullTurn = 6.28318f;
constexpr float kShortestSegment = 0.00001f;

}  // namespace

Vec2 LocalToPixel(Vec2 local, Vec2 size) {
    // uv = (local * 100 + size / 2) / size, then pixel = (u * w, h - v * h): v grows up, rows down.
    const Vec2 uv = (local * kPixelsPerUnit + size * 0.5f) / size;
    // On a 200 x 100 canvas, local (0.5, 0.25) gives uv (0.75, 0.75) and pixel (150, 25);
    // PixelToLocal takes it back.
    return {uv.x * size.x, size.y - uv.y * size.y};
}

Vec2 PixelToLocal(Vec2 pixel, Vec2 size) {
    return {(pixel.x - size.x * 0.5f) / kPixelsPerUnit, (size.y * 0.5f - pixel.y) / kPixelsPerUnit};
}

std::optional<Vec2> ScreenToSurface(Vec2 screenPixels, const Transform& surface, const Camera* camera) {
    if (camera == nullptr) camera = Camera::Main();
    if (camera == nullptr) return std::nullopt;
    const Ray ray = camera->ScreenPointToRay(screenPixels);
    const Vec3 origin = surface.position();
    const Vec3 normal = surface.rotation() * Vec3(0.0f, 0.0f, 1.0f);
    const float facing = glm::dot(ray.direction, normal);
    // A ray parallel to the plane would divide by almost zero; a negative distance below means the
    // plane lies behind the ray.
    if (std::abs(facing) < 1e-6f) return std::nullopt;
    const float distance = glm::dot(origin - ray.origin, normal) / facing;
    if (distance < 0.0f) return std::nullopt;
    const Vec3 local = surface.InverseTransformPoint(ray.At(distance));
    return Vec2(local.x, local.y);
}

std::vector<Vec2> SegmentEndsStrip(Vec2 from, Vec2 to, float r) {
    std::vector<Vec2> strip;
    strip.reserve(6 * 34);
    // Starting one wedge early gives 33 wedges, 198 vertices, within the reserve. The triangles
    // that join the two circles stay inside the capsule because it is convex.
    for (float a = -kWedge; a < kFullTurn; a += kWedge) {
        const Vec2 d0{std::sin(a), std::cos(a)}, d1{std::sin(a + kWedge), std::cos(a + kWedge)};
        strip.insert(strip.end(), {from, from + r * d0, from + r * d1, to, to + r * d0, to + r * d1});
    }
    return strip;
}

std::array<Vec2, 4> SegmentQuad(Vec2 from, Vec2 to, float r) {
    const Vec2 delta = to - from;
    const float length = glm::length(delta);
    const Vec2 d = length < kShortestSegment ? Vec2(0.0f) : delta / length;
    const Vec2 n = r * Vec2(-d.y, d.x);
    return {from + n, from - n, to - n, to + n};
}

bool SegmentEndInCanvas(Vec2 p, float r, const Vec4& canvas) {
    const float left = canvas.x, top = canvas.y, right = canvas.x + canvas.z, bottom = canvas.y + canvas.w;
    return p.x > left && p.y > top && p.x - r < right && p.y - r < bottom;
}

std::vector<Vec2> StampCorners(Vec2 from, Vec2 to, Vec2 size, float step) {
    std::vector<Vec2> corners;
    for (Vec2 centre : SweepSamples(from, to, step)) corners.push_back(centre - size * 0.5f);
    return corners;
}

bool StampTouchesCanvas(Vec2 corner, Vec2 size, const Vec4& canvas) {
    return corner.x < canvas.x + canvas.z && corner.x + size.x > canvas.x && corner.y < canvas.y + canvas.w &&
           corner.y + size.y > canvas.y;
}

std::vector<Vec2> SweepSamples(Vec2 from, Vec2 to, float step) {
    std::vector<Vec2> samples;
    const float length = glm::length(to - from);
    // A step of zero would never end the loop. Length 10 and step 4 give t = 0, 4, 8: the end
    // itself is not sampled.
    if (length <= 0.0f || step <= 0.0f) return samples;
    for (float t = 0.0f; t < length; t += step) samples.push_back(from + (to - from) * (t / length));
    return samples;
}

}  // namespace engine::paint
