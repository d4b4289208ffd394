#pragma once
// The quads an image is drawn with, in canvas units (y up), for each way of drawing it. Pure
// functions: the tests check the geometry without a GPU.
//
// A quad's corners are in the order the sprite batch takes them: top-left, top-right,
// bottom-right, bottom-left (top = larger y). A triangle is a quad with its last two corners
// equal. UVs are u0, v0 (top-left), u1, v1 (bottom-right), as atlases give them.
#include "engine/core/Math.h"
#include "engine/scene/RectTransform.h"

#include <array>
#include <vector>

namespace engine::ui {

struct UiQuad {
    std::array<Vec2, 4> position;
    std::array<Vec2, 4> uv;
};

enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
enum FillOrigin { kFillLeft = 0, kFillRight = 1, kFillBottom = 0, kFillTop = 1 };
enum RadialOrigin { kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3 };

class ImageGeometry {
public:
    static std::vector<UiQuad> Simple(const Rect& rect, Vec4 uv);
    // `border`: left, top, right, bottom insets in sprite pixels, drawn `borderScale` canvas
    // units per pixel; shrunk evenly when the rectangle is smaller than two borders.
    static std::vector<UiQuad> Sliced(const Rect& rect, Vec4 uv, Vec2 spriteSize, Vec4 border, float borderScale,
                                      bool fillCenter = true);
    static std::vector<UiQuad> Filled(const Rect& rect, Vec4 uv, FillMethod method, int origin, float amount,
                                      bool clockwise = true);
    // The largest rectangle of the sprite's aspect inside `rect`, centred.
    static Rect PreserveAspect(const Rect& rect, Vec2 spriteSize);
    // Area covered by the quads (canvas units squared), for checks.
    static float Area(const std::vector<UiQuad>& quads);
};

}  // namespace engine::ui
