#pragma once
// The quads an image is drawn with, in the units of the rectangle given (y up), for each way of
// drawing it. Pure functions that never allocate: the tests check the geometry without a GPU,
// and an image keeps its quads until what shapes them changes.
//
// A quad's corners are in the order the sprite batch takes them: top-left, top-right,
// bottom-right, bottom-left (top = larger y). A triangle is a quad with its last two corners
// equal. UVs are u0, v0 (top-left), u1, v1 (bottom-right), as atlases give them.
#include "engine/core/Math.h"
#include "engine/scene/RectTransform.h"

#include <array>
#include <cstddef>

namespace engine::ui {

struct UiQuad {
    std::array<Vec2, 4> position;
    std::array<Vec2, 4> uv;
};

// At most nine quads (a 9-slice; a radial fill takes at most five triangles), held in place.
class UiQuads {
public:
    static constexpr size_t kCapacity = 9;
    void push_back(const UiQuad& quad) { quads_[count_++] = quad; }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const UiQuad& operator[](size_t i) const { return quads_[i]; }
    const UiQuad* begin() const { return quads_.data(); }
    const UiQuad* end() const { return quads_.data() + count_; }

private:
    std::array<UiQuad, kCapacity> quads_{};
    size_t count_ = 0;
};

enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
enum FillOrigin { kFillLeft = 0, kFillRight = 1, kFillBottom = 0, kFillTop = 1 };
enum RadialOrigin { kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3 };

class ImageGeometry {
public:
    static UiQuads Simple(const Rect& rect, Vec4 uv);
    // `border`: left, top, right, bottom insets in sprite pixels, drawn `borderScale` canvas
    // units per pixel; shrunk evenly when the rectangle is smaller than two borders.
    static UiQuads Sliced(const Rect& rect, Vec4 uv, Vec2 spriteSize, Vec4 border, float borderScale,
                          bool fillCenter = true);
    static UiQuads Filled(const Rect& rect, Vec4 uv, FillMethod method, int origin, float amount,
                          bool clockwise = true);
    // The largest rectangle of the sprite's aspect inside `rect`, centred.
    static Rect PreserveAspect(const Rect& rect, Vec2 spriteSize);
    // Area covered by the quads (canvas units squared), for checks.
    static float Area(const UiQuads& quads);
};

}  // namespace engine::ui
