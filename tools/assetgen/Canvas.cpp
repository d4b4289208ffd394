/*
 * Draws shapes in memory as pixels. A shape pairs a signed distance function with a box,
 * combinators wrap one function in another, and a paint maps a canvas position to a colour. The
 * canvas walks the pixels of the box, turns distance at each pixel centre into coverage, and
 * blends the paint there. Pixels are held premultiplied, while colours passed in and read back are
 * straight alpha. Drawing order matters, since later calls land on top of earlier ones.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265358979f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Rect Expand(Rect r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

Rect Bound(Rect a, Rect b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// With no points the box keeps a negative size, so a fill over it visits no pixels.
Rect PointsBound(const std::vector<std::pair<float, float>>& pts) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto [x, y] : pts) {
        x0 = std::min(x0, x); y0 = std::min(y0, y);
        x1 = std::max(x1, x); y1 = std::max(y1, y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// Takes six or eight digits after an optional '#'. Six digits are shifted up to make room for an
// opaque alpha byte: "ff8000" becomes ff8000ff, giving r 1, g about 0.5, b 0, a 1.
Color Hex(const char* hex) {
    if (*hex == '#') ++hex;
    unsigned v = static_cast<unsigned>(std::strtoul(hex, nullptr, 16));
    bool withAlpha = std::char_traits<char>::length(hex) > 6;
    if (!withAlpha) v = (v << 8) | 0xff;
    return {((v >> 24) & 0xff) / 255.0f, ((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f, (v & 0xff) / 255.0f};
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
// The target colour carries the alpha of c, so only the colour channels move.
Color Lighten(Color c, float t) { return Mix(c, {1, 1, 1, c.a}, t); }
Color Darken(Color c, float t) { return Mix(c, {0, 0, 0, c.a}, t); }

Color Hsv(float h, float s, float v) {
    // The double fmod brings negative hues into range before the split into six sectors. Hue -30
    // becomes 330, then 5.5, so sector 5 with f 0.5; at full s and v that gives (1, 0, 0.5).
    h = std::fmod(std::fmod(h, 360.0f) + 360.0f, 360.0f) / 60.0f;
    int i = static_cast<int>(h);
    float f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        default: return {v, p, q, 1};
    }
}

// ---- shapes -------------------------------------------------------------------------------

Shape Circle(float cx, float cy, float r) {
    return {[=](float x, float y) { return std::hypot(x - cx, y - cy) - r; }, {cx - r, cy - r, 2 * r, 2 * r}};
}

Shape Ellipse(float cx, float cy, float rx, float ry) {
    // Distance is measured on a unit circle and scaled back by the shorter radius. It is zero on
    // the edge but only approximate elsewhere: with radii 20 and 10, a point 10 pixels beyond the
    // long end reads 5.
    float k = std::min(rx, ry);
    return {[=](float x, float y) { return (std::hypot((x - cx) / rx, (y - cy) / ry) - 1.0f) * k; },
            {cx - rx, cy - ry, 2 * rx, 2 * ry}};
}

Shape RoundRect(float x, float y, float w, float h, float radius) {
    // The radius is capped at half the shorter side so the inner box never gets a negative size. A
    // 40 by 10 box with radius 8 uses 5, which makes its ends semicircles.
    radius = std::min({radius, w / 2, h / 2});
    float cx = x + w / 2, cy = y + h / 2, hx = w / 2 - radius, hy = h / 2 - radius;
    return {[=](float px, float py) {
                float qx = std::abs(px - cx) - hx, qy = std::abs(py - cy) - hy;
                float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
                // The first term is the distance outside the inner box and the second the negative
                // depth within it; one of them is always zero. Subtracting the radius then rounds
                // the corners.
                return outside + std::min(std::max(qx, qy), 0.0f) - radius;
            },
            {x, y, w, h}};
}

Shape Polygon(std::vector<std::pair<float, float>> pts) {
    Rect bounds = PointsBound(pts);
    return {[pts = std::move(pts)](float px, float py) {
                // Distance to the nearest edge, signed by the even-odd crossing rule.
                float d = 1e9f;
                bool inside = false;
                size_t n = pts.size();
                // j trails i by one and starts at the last point, so the closing edge is included
                // without repeating the first point.
                for (size_t i = 0, j = n - 1; i < n; j = i++) {
                    auto [xi, yi] = pts[i];
                    auto [xj, yj] = pts[j];
                    float ex = xj - xi, ey = yj - yi, wx = px - xi, wy = py - yi;
                    float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
                    d = std::min(d, std::hypot(wx - ex * t, wy - ey * t));
                    // The uneven comparison counts a vertex shared by two edges consistently, and
                    // it rejects horizontal edges before the division by yj - yi.
                    if (((yi > py) != (yj > py)) && (px < (xj - xi) * (py - yi) / (yj - yi) + xi)) inside = !inside;
                }
                return inside ? -d : d;
            },
            bounds};
}

Shape Star(float cx, float cy, float outer, float inner, int points, float rotationDegrees) {
    std::vector<std::pair<float, float>> pts;
    // Outer and inner corners alternate, so 5 points give 10 corners 36 degrees apart. As y grows
    // downwards, a rotation of -90 puts the first tip at the top.
    for (int i = 0; i < points * 2; ++i) {
        float a = (rotationDegrees + i * 180.0f / points) * kPi / 180.0f;
        float r = (i % 2 == 0) ? outer : inner;
        pts.emplace_back(cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    return Polygon(std::move(pts));
}

Shape Segment(float x0, float y0, float x1, float y1, float hw) {
    return {[=](float px, float py) {
                float ex = x1 - x0, ey = y1 - y0, wx = px - x0, wy = py - y0;
                float len2 = ex * ex + ey * ey;
                // Clamping t to the ends gives round caps. A segment of zero length becomes a
                // circle of radius hw.
                float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
                return std::hypot(wx - ex * t, wy - ey * t) - hw;
            },
            Expand(Bound({x0, y0, 0, 0}, {x1, y1, 0, 0}), hw)};
}

Shape Ring(float cx, float cy, float r, float hw) {
    return {[=](float x, float y) { return std::abs(std::hypot(x - cx, y - cy) - r) - hw; },
            Expand({cx - r, cy - r, 2 * r, 2 * r}, hw)};
}

Shape Union(Shape a, Shape b) {
    Rect bounds = Bound(a.bounds, b.bounds);
    return {[a = a.sd, b = b.sd](float x, float y) { return std::min(a(x, y), b(x, y)); }, bounds};
}

Shape Intersect(Shape a, Shape b) {
    // The result can't reach beyond a, so its box is enough even when b is unbounded, as the
    // half-plane in Gloss is.
    Rect bounds = a.bounds;
    return {[a = a.sd, b = b.sd](float x, float y) { return std::max(a(x, y), b(x, y)); }, bounds};
}

Shape Subtract(Shape a, Shape b) {
    Rect bounds = a.bounds;
    // Negating b swaps its inside and outside, which leaves the part of a not covered by b.
    return {[a = a.sd, b = b.sd](float x, float y) { return std::max(a(x, y), -b(x, y)); }, bounds};
}

Shape Grow(Shape s, float by) {
    // A negative amount keeps the original box, which still holds the smaller shape.
    return {[f = s.sd, by](float x, float y) { return f(x, y) - by; }, Expand(s.bounds, std::max(by, 0.0f))};
}

Shape Outline(Shape s, float width) {
    return {[f = s.sd, hw = width / 2](float x, float y) { return std::abs(f(x, y)) - hw; }, Expand(s.bounds, width)};
}

Shape Translate(Shape s, float dx, float dy) {
    return {[f = s.sd, dx, dy](float x, float y) { return f(x - dx, y - dy); },
            {s.bounds.x + dx, s.bounds.y + dy, s.bounds.w, s.bounds.h}};
}

Shape Rotate(Shape s, float cx, float cy, float degrees) {
    // The sample point is turned backwards so that the shape appears turned forwards. With 90
    // degrees about the origin, (0, 10) samples (10, 0): the right side moves to the bottom,
    // clockwise on screen.
    float a = -degrees * kPi / 180.0f, c = std::cos(a), sn = std::sin(a);
    // The rotated bounds: the circle around the centre that holds the original box.
    float r = 0;
    for (float bx : {s.bounds.x, s.bounds.x + s.bounds.w})
        for (float by : {s.bounds.y, s.bounds.y + s.bounds.h}) r = std::max(r, std::hypot(bx - cx, by - cy));
    return {[f = s.sd, cx, cy, c, sn](float x, float y) {
                float dx = x - cx, dy = y - cy;
                return f(cx + dx * c - dy * sn, cy + dx * sn + dy * c);
            },
            {cx - r, cy - r, 2 * r, 2 * r}};
}

// ---- paints -------------------------------------------------------------------------------

Paint Solid(Color c) {
    return [c](float, float) { return c; };
}

Paint Linear(float x0, float y0, float x1, float y1, Color c0, Color c1) {
    return LinearStops(x0, y0, x1, y1, {{0.0f, c0}, {1.0f, c1}});
}

// Stops must be non-empty and in ascending order. Two stops at the same position make a hard
// colour change. If the end points coincide, the floor on len2 prevents a division by zero and the
// first colour is used throughout.
Paint LinearStops(float x0, float y0, float x1, float y1, std::vector<std::pair<float, Color>> stops) {
    float ex = x1 - x0, ey = y1 - y0, len2 = std::max(ex * ex + ey * ey, 1e-6f);
    return [=](float x, float y) {
        float t = Clamp01(((x - x0) * ex + (y - y0) * ey) / len2);
        if (t <= stops.front().first) return stops.front().second;
        for (size_t i = 1; i < stops.size(); ++i) {
            if (t <= stops[i].first) {
                float span = stops[i].first - stops[i - 1].first;
                return Mix(stops[i - 1].second, stops[i].second, span > 0 ? (t - stops[i - 1].first) / span : 1.0f);
            }
        }
        return stops.back().second;
    };
}

Paint Radial(float cx, float cy, float r, Color inner, Color outer) {
    return [=](float x, float y) { return Mix(inner, outer, Clamp01(std::hypot(x - cx, y - cy) / r)); };
}

Paint VerticalGradient(Rect r, Color top, Color bottom) {
    return Linear(r.x, r.y, r.x, r.y + r.h, top, bottom);
}

// ---- canvas -------------------------------------------------------------------------------

Canvas::Canvas(int width, int height) : width_(width), height_(height), pixels_(size_t(width) * height, Color{0, 0, 0, 0}) {}

// Callers must clip x and y first, as there is no range check here. The colour arrives with
// straight alpha and is multiplied by alpha and coverage on the way in.
void Canvas::BlendPixel(int x, int y, Color c, float coverage) {
    float a = c.a * coverage;
    if (a <= 0) return;
    Color& d = pixels_[size_t(y) * width_ + x];
    // Source over, premultiplied destination.
    d.r = c.r * a + d.r * (1 - a);
    d.g = c.g * a + d.g * (1 - a);
    d.b = c.b * a + d.b * (1 - a);
    d.a = a + d.a * (1 - a);
}

void Canvas::Fill(const Shape& s, const Paint& p, float opacity) {
    // The margin leaves room for the soft edge, which extends past the shape's own box.
    Rect b = Expand(s.bounds, 2.0f);
    int x0 = std::max(0, int(std::floor(b.x))), y0 = std::max(0, int(std::floor(b.y)));
    int x1 = std::min(width_, int(std::ceil(b.x + b.w))), y1 = std::min(height_, int(std::ceil(b.y + b.h)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            // A centre exactly on the edge gets half coverage, one 0.25 pixels outside gets 0.25,
            // and one half a pixel or more outside gets none.
            float cov = Clamp01(0.5f - s.sd(px, py));
            if (cov <= 0) continue;
            BlendPixel(x, y, p(px, py), cov * opacity);
        }
    }
}

void Canvas::Shadow(const Shape& s, float dx, float dy, float blur, Color c) {
    Rect b = Expand({s.bounds.x + dx, s.bounds.y + dy, s.bounds.w, s.bounds.h}, blur + 2);
    int x0 = std::max(0, int(std::floor(b.x))), y0 = std::max(0, int(std::floor(b.y)));
    int x1 = std::min(width_, int(std::ceil(b.x + b.w))), y1 = std::min(height_, int(std::ceil(b.y + b.h)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Moving the sample point back by the offset has the effect of moving the shape
            // forward. The blur must be above zero, because it divides below; Badge checks this
            // before calling.
            float d = s.sd(x + 0.5f - dx, y + 0.5f - dy);
            // Smoothstep from fully dark `blur` pixels inside to clear `blur` pixels outside.
            float t = Clamp01((blur - d) / (2 * blur));
            float cov = t * t * (3 - 2 * t);
            if (cov > 0) BlendPixel(x, y, c, cov);
        }
    }
}

// Drawn from back to front. The outline is a larger filled copy, so an opaque body leaves just a
// rim outside s: a shape 40 wide with outline 3 ends up 46 wide. The shadow uses the larger copy
// too, to follow the outer edge.
void Canvas::Badge(const Shape& s, const Paint& body, Color outline, float outlineWidth, float shadow) {
    if (shadow > 0) Shadow(Grow(s, outlineWidth), 0, shadow, shadow, {0, 0, 0, 0.35f});
    if (outlineWidth > 0) Fill(Grow(s, outlineWidth), outline);
    Fill(s, body);
}

void Canvas::Gloss(const Shape& s, float fromY, float toY, float strength) {
    Paint sheen = [=](float, float y) {
        float t = Clamp01((y - fromY) / std::max(toY - fromY, 1.0f));
        return Color{1, 1, 1, strength * (1 - t)};
    };
    // The second shape is the half-plane above toY. The sheen has normally faded to nothing at
    // that line, so the cut doesn't show.
    Shape top = Intersect(s, {[=](float, float y) { return y - toY; }, s.bounds});
    Fill(top, sheen);
}

// The mask holds mw values per row for mh rows. Parts off the canvas are skipped, and the paint is
// sampled in canvas coordinates, so a gradient doesn't move with the mask.
void Canvas::BlendMask(const std::vector<float>& mask, int mw, int mh, int ox, int oy, const Paint& p, float opacity) {
    for (int y = 0; y < mh; ++y) {
        int cy = oy + y;
        if (cy < 0 || cy >= height_) continue;
        for (int x = 0; x < mw; ++x) {
            int cx = ox + x;
            if (cx < 0 || cx >= width_) continue;
            float cov = mask[size_t(y) * mw + x];
            if (cov > 0) BlendPixel(cx, cy, p(cx + 0.5f, cy + 0.5f), cov * opacity);
        }
    }
}

void Canvas::Blit(const Canvas& src, int ox, int oy) {
    for (int y = 0; y < src.height_; ++y)
        for (int x = 0; x < src.width_; ++x) {
            int cx = ox + x, cy = oy + y;
            if (cx < 0 || cy < 0 || cx >= width_ || cy >= height_) continue;
            // Transparent source pixels are copied too, erasing what was there.
            pixels_[size_t(cy) * width_ + cx] = src.pixels_[size_t(y) * src.width_ + x];
        }
}

void Canvas::Composite(const Canvas& src, int ox, int oy) {
    for (int y = 0; y < src.height_; ++y)
        for (int x = 0; x < src.width_; ++x) {
            int cx = ox + x, cy = oy + y;
            if (cx < 0 || cy < 0 || cx >= width_ || cy >= height_) continue;
            const Color& s = src.pixels_[size_t(y) * src.width_ + x];
            Color& d = pixels_[size_t(cy) * width_ + cx];
            // The source is already premultiplied, so its colour isn't multiplied by alpha again.
            // Half-transparent red, stored as 0.5, over opaque blue gives (0.5, 0, 0.5, 1).
            d = {s.r + d.r * (1 - s.a), s.g + d.g * (1 - s.a), s.b + d.b * (1 - s.a), s.a + d.a * (1 - s.a)};
        }
}

Color Canvas::At(int x, int y) const {
    Color p = pixels_[size_t(y) * width_ + x];
    // Dividing by zero alpha is avoided by returning transparent black.
    if (p.a <= 0) return {0, 0, 0, 0};
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

void Canvas::Set(int x, int y, Color c) {
    // Replaces the pixel without blending. Colour given with zero alpha is lost, and At then
    // returns black.
    pixels_[size_t(y) * width_ + x] = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

void Canvas::Clear(Color c) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) Set(x, y, c);
}

std::vector<uint8_t> Canvas::ToRgba8() const {
    std::vector<uint8_t> out(size_t(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            Color c = At(x, y);
            uint8_t* o = &out[(size_t(y) * width_ + x) * 4];
            // Clamping before rounding keeps values within a byte; 0.5 becomes 128.
            o[0] = uint8_t(std::lround(Clamp01(c.r) * 255));
            o[1] = uint8_t(std::lround(Clamp01(c.g) * 255));
            o[2] = uint8_t(std::lround(Clamp01(c.b) * 255));
            o[3] = uint8_t(std::lround(Clamp01(c.a) * 255));
        }
    return out;
}

}  // namespace assetgen
