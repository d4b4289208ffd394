#pragma once
// Vector types of the engine (glm), and the colour type.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // "#RRGGBB" or "#RRGGBBAA"; white on a malformed text.
    static Color FromHex(const char* hex);
    bool operator==(const Color&) const = default;
};

// Euler angles in degrees (applied Z, then X, then Y, as the editor shows them) to a rotation.
Quat EulerDegrees(const Vec3& degrees);
Vec3 ToEulerDegrees(const Quat& q);

}  // namespace engine
