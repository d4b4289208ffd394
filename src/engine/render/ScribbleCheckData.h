#pragma once
// The check points of a painted surface: points of its local plane (units of 100 canvas pixels,
// origin at the centre, y up) that a completion check deletes as strokes pass over them.
//
// Asset form (JSON): { "gridSize": [16, 16], "checkPoints": [[x, y], ...] }. Loaded assets are
// shared by path, so a checker that does not copy them consumes the one list every user sees.
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture;

struct ScribbleCheckData {
    Vec2 gridSize{0.0f};
    std::vector<Vec2> checkPoints;

    // The shared asset at `path` (cached); null, with a log line, when it is missing or malformed.
    static std::shared_ptr<ScribbleCheckData> Load(const std::string& path);
    static std::shared_ptr<ScribbleCheckData> Parse(const std::string& text, const std::string& name);
    static void ClearCache();
    std::string ToJson() const;

    // Check points from a picture: a grid of a quarter of the pen's size (times the brush
    // scale), keeping the grid pixels whose alpha is above `minAlpha`. Rows count from the
    // bottom of the picture (y up, as the local plane), so pixel (x, y) becomes the point
    // ((x - width / 2) / 100, (y - height / 2) / 100). Null for a picture without texels.
    static std::shared_ptr<ScribbleCheckData> FromTexture(const Texture& texture, Vec2 penSize, float brushScale,
                                                          uint8_t minAlpha);
};

}  // namespace engine
