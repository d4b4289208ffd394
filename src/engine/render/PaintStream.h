#pragma once
// Immediate drawing for the painter: a handful of vertices (position, uv) sent straight to the
// GPU with the material made current by PaintMaterial::Apply. One stream buffer for the process,
// made again when the device comes up again.
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

struct PaintVertex {
    Vec2 position;
    Vec2 uv;
};

class PaintStream {
public:
    // `mode`: a GL primitive (GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN). False with no device.
    static bool Draw(uint32_t mode, const std::vector<PaintVertex>& vertices);
    // Positions only (uv 0).
    static bool Draw(uint32_t mode, const std::vector<Vec2>& positions);
};

}  // namespace engine
