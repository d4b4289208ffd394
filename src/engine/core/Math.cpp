/*
 * Reads hex colours and converts rotations between Euler degrees and quaternions. The two angle
 * functions must keep the same Y * X * Z order, or a round trip changes the rotation.
 */
#include "engine/core/Math.h"

#include <glm/gtc/quaternion.hpp>

#include <cstring>
#include <string>

namespace engine {

Color Color::FromHex(const char* hex) {
    if (!hex || hex[0] != '#') return White();
    size_t len = std::strlen(hex + 1);
    if (len != 6 && len != 8) return White();
    unsigned value = 0;
    for (size_t i = 1; i <= len; ++i) {
        char c = hex[i];
        unsigned d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return White();
        value = value * 16 + d;
    }
    // Six digits get an opaque alpha: "#FF8000" becomes 0xFF8000FF, thus r = 1, g = 128 / 255, b =
    // 0, a = 1.
    if (len == 6) value = (value << 8) | 0xFF;
    return {((value >> 24) & 0xFF) / 255.0f, ((value >> 16) & 0xFF) / 255.0f, ((value >> 8) & 0xFF) / 255.0f,
            (value & 0xFF) / 255.0f};
}

Quat EulerDegrees(const Vec3& degrees) {
    Vec3 r = glm::radians(degrees);
    Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return qy * qx * qz;
}

Vec3 ToEulerDegrees(const Quat& q) {
    // Inverse of EulerDegrees (Y * X * Z order).
    Mat4 m = glm::mat4_cast(q);
    // glm indexes column first; in this order column 2, row 1 holds -sin(x). Rounding can push it
    // just past 1, where asin would return NaN, hence the clamp.
    float sx = -m[2][1];
    sx = glm::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = ±90 degrees, y and z turn about the same axis and cannot be told apart, so y
        // takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    Vec3 deg = glm::degrees(Vec3(x, y, z));
    // Negative angles move up a full turn: -90 is returned as 270.
    for (int i = 0; i < 3; ++i)
        if (deg[i] < 0) deg[i] += 360.0f;
    return deg;
}

}  // namespace engine
