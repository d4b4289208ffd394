/*
 * Cuts a rectangle into textured quads for simple, sliced and filled drawing. The results depend
 * on the arguments alone, with no state kept between calls. Positions have y up while v runs down,
 * so a UV box holds left and top in x and y, right and bottom in z and w. The filled and simple
 * forms take UVs from a point's place in the whole rectangle, while the sliced form gives each
 * part a UV box of its own.
 */
#include "engine/ui/ImageGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace engine::ui {
namespace {

// UV of a canvas point of `rect` (v runs down, canvas y runs up).
Vec2 UvAt(const Rect& r, Vec4 uv, Vec2 p) {
    // A rectangle without width or height yields 0 here instead of a division by zero.
    const float tx = r.width > 0 ? (p.x - r.x) / r.width : 0.0f;
    const float ty = r.height > 0 ? (p.y - r.y) / r.height : 0.0f;
    // v starts from uv.w at the bottom: in a 0 to 1 box, a point a quarter of the way up gets v
    // 0.75.
    return {uv.x + (uv.z - uv.x) * tx, uv.w + (uv.y - uv.w) * ty};
}

// Corners go top-left, top-right, bottom-right, bottom-left. `whole` is the area that the UV box
// covers, so a smaller `part` shows just its share of the picture, uncompressed.
UiQuad QuadOf(const Rect& part, const Rect& whole, Vec4 uv) {
    const Vec2 tl{part.x, part.y + part.height}, tr{part.x + part.width, part.y + part.height},
        br{part.x + part.width, part.y}, bl{part.x, part.y};
    return {{tl, tr, br, bl}, {UvAt(whole, uv, tl), UvAt(whole, uv, tr), UvAt(whole, uv, br), UvAt(whole, uv, bl)}};
}

UiQuads One(const UiQuad& quad) {
    UiQuads quads;
    quads.push_back(quad);
    return quads;
}

UiQuad Triangle(const Rect& whole, Vec4 uv, Vec2 a, Vec2 b, Vec2 c) {
    // The last corner is repeated to fit a triangle into a four-cornered quad; the extra edge has
    // no length.
    return {{a, b, c, c}, {UvAt(whole, uv, a), UvAt(whole, uv, b), UvAt(whole, uv, c), UvAt(whole, uv, c)}};
}

// Where a ray from the rectangle's centre at `angle` (radians, 0 = right, counter-clockwise)
// leaves the rectangle.
Vec2 EdgePoint(const Rect& r, float angle) {
    const Vec2 c = r.center();
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    const float dx = std::cos(angle), dy = std::sin(angle);
    // The nearer of the two sides the ray is heading for decides the distance. A ray almost
    // parallel to a pair of sides skips that pair to avoid dividing by nearly zero; sine and
    // cosine are never both that small, so one test applies. On the unit square, angle 0 gives t
    // 0.5 and the point (1, 0.5).
    float t = std::numeric_limits<float>::max();
    if (std::abs(dx) > 1e-6f) t = std::min(t, hw / std::abs(dx));
    if (std::abs(dy) > 1e-6f) t = std::min(t, hh / std::abs(dy));
    return {c.x + dx * t, c.y + dy * t};
}

// The sweep is measured in the picture's own square (as if the rectangle were square, then
// stretched), so the covered share of the area equals the fill amount at any aspect ratio.
UiQuads Radial(const Rect& r, Vec4 uv, int origin, float amount, bool clockwise) {
    constexpr float kPi = std::numbers::pi_v<float>;
    constexpr float kTwoPi = 2.0f * kPi;
    const Rect unit{0.0f, 0.0f, 1.0f, 1.0f};
    const float starts[4] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};  // bottom, right, top, left
    // An origin outside 0 to 3 is pulled to the nearest valid index.
    const float a0 = starts[std::clamp(origin, 0, 3)];
    const float dir = clockwise ? -1.0f : 1.0f;
    const float sweep = amount * kTwoPi;

    // Boundary points by their angular distance from the start, in the direction of the fill:
    // the two ends of the sweep and the corners it passes.
    std::array<std::pair<float, Vec2>, 6> points{};
    // Six slots are enough for the two ends and all four corners.
    size_t count = 0;
    points[count++] = {0.0f, EdgePoint(unit, a0)};
    points[count++] = {sweep, EdgePoint(unit, a0 + dir * sweep)};
    const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Vec2& k : corners) {
        // Multiplying by `dir` makes distances grow along the fill, and fmod keeps the sign, so
        // negatives get a full turn added. Clockwise from the bottom, corner (0, 0) lies at pi/4,
        // while (1, 0) comes out at -pi/4 and becomes 7pi/4.
        float d = (std::atan2(k.y - 0.5f, k.x - 0.5f) - a0) * dir;
        d = std::fmod(d, kTwoPi);
        if (d < 0) d += kTwoPi;
        // Strict comparisons leave out a corner that coincides with an end, which would only add
        // an empty triangle.
        if (d > 0.0f && d < sweep) points[count++] = {d, k};
    }
    // The corners were added in a fixed order, but the fan below joins neighbours, so they must be
    // in sweep order.
    std::sort(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(count),
              [](auto& a, auto& b) { return a.first < b.first; });
    const auto place = [&](Vec2 p) { return Vec2{r.x + p.x * r.width, r.y + p.y * r.height}; };
    const Vec2 c = place({0.5f, 0.5f});
    UiQuads quads;
    // For amount 0.25 clockwise from the bottom, the points are (0.5, 0), (0, 0) and (0, 0.5): two
    // triangles that cover a quarter of the square.
    for (size_t i = 0; i + 1 < count; ++i)
        quads.push_back(Triangle(r, uv, c, place(points[i].second), place(points[i + 1].second)));
    return quads;
}

}  // namespace

UiQuads ImageGeometry::Simple(const Rect& rect, Vec4 uv) { return One(QuadOf(rect, rect, uv)); }

UiQuads ImageGeometry::Sliced(const Rect& r, Vec4 uv, Vec2 spriteSize, Vec4 border, float borderScale,
                              bool fillCenter) {
    // The UV steps below divide by the sprite size.
    if (spriteSize.x <= 0 || spriteSize.y <= 0) return Simple(r, uv);
    // Border widths in canvas units: left, right, bottom, top.
    float l = border.x * borderScale, rt = border.z * borderScale, t = border.y * borderScale, b = border.w * borderScale;
    // Borders too wide for the rectangle shrink in proportion: 30 and 10 in a width of 20 become
    // 15 and 5. The UV cuts keep the full border, so corners are squeezed, not cropped.
    if (l + rt > r.width && l + rt > 0) {
        const float k = r.width / (l + rt);
        l *= k, rt *= k;
    }
    if (t + b > r.height && t + b > 0) {
        const float k = r.height / (t + b);
        t *= k, b *= k;
    }
    // Cuts across the rectangle and across the sprite's UVs.
    const float xs[4] = {r.x, r.x + l, r.x + r.width - rt, r.x + r.width};
    const float ys[4] = {r.y, r.y + b, r.y + r.height - t, r.y + r.height};
    // UV per sprite pixel: a span of 0.5 over 100 pixels is 0.005, so a 20 pixel border takes 0.1.
    // borderScale affects positions only.
    const float du = (uv.z - uv.x) / spriteSize.x, dv = (uv.w - uv.y) / spriteSize.y;
    const float us[4] = {uv.x, uv.x + border.x * du, uv.z - border.z * du, uv.z};
    const float vs[4] = {uv.w, uv.w - border.w * dv, uv.y + border.y * dv, uv.y};  // bottom to top
    UiQuads quads;
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix) {
            if (ix == 1 && iy == 1 && !fillCenter) continue;
            const Rect part{xs[ix], ys[iy], xs[ix + 1] - xs[ix], ys[iy + 1] - ys[iy]};
            // A zero border leaves empty parts, which are dropped, so fewer than nine quads may
            // result.
            if (part.width <= 0 || part.height <= 0) continue;
            // The part serves as its own whole, so its UV box is stretched across it. The upper
            // cut goes first because a UV box starts at the top.
            quads.push_back(QuadOf(part, part, {us[ix], vs[iy + 1], us[ix + 1], vs[iy]}));
        }
    return quads;
}

UiQuads ImageGeometry::Filled(const Rect& r, Vec4 uv, FillMethod method, int origin, float amount,
                              bool clockwise) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f || r.width <= 0 || r.height <= 0) return {};
    switch (method) {
    case FillMethod::Horizontal: {
        const float w = r.width * amount;
        const Rect part{origin == kFillRight ? r.x + r.width - w : r.x, r.y, w, r.height};
        // Measured against the full rectangle, so the picture is uncovered and not squeezed: 0.25
        // from the left shows u from 0 to 0.25 of the box.
        return One(QuadOf(part, r, uv));
    }
    case FillMethod::Vertical: {
        const float h = r.height * amount;
        const Rect part{r.x, origin == kFillTop ? r.y + r.height - h : r.y, r.width, h};
        return One(QuadOf(part, r, uv));
    }
    // A full turn needs no fan, so one plain quad does.
    case FillMethod::Radial360: return amount >= 1.0f ? Simple(r, uv) : Radial(r, uv, origin, amount, clockwise);
    }
    return {};
}

Rect ImageGeometry::PreserveAspect(const Rect& r, Vec2 size) {
    if (size.x <= 0 || size.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    // The smaller ratio lets the whole picture fit: a 50 x 50 sprite in 200 x 100 takes factor 2,
    // becomes 100 x 100 and is moved in by 50 on the left.
    const float k = std::min(r.width / size.x, r.height / size.y);
    const float w = size.x * k, h = size.y * k;
    return {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}

float ImageGeometry::Area(const UiQuads& quads) {
    float area = 0.0f;
    for (const auto& q : quads) {
        float twice = 0.0f;  // shoelace
        for (int i = 0; i < 4; ++i) {
            const Vec2 a = q.position[i], b = q.position[(i + 1) % 4];
            twice += a.x * b.y - b.x * a.y;
        }
        // The absolute value makes the winding direction irrelevant. A triangle's repeated corner
        // adds nothing, and overlapping quads are counted separately.
        area += std::abs(twice) * 0.5f;
    }
    return area;
}

}  // namespace engine::ui
