#pragma once
// A small CPU rasteriser for the generated pictures. Shapes are signed distance functions
// (negative inside), so every edge is anti-aliased by its distance to the pixel centre, and
// outlines, glows and soft shadows come from the same function offset or blurred.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

// "#rrggbb" or "#rrggbbaa".
Color Hex(const char* hex);
Color Mix(Color a, Color b, float t);
Color WithAlpha(Color c, float a);
Color Lighten(Color c, float t);  // towards white
Color Darken(Color c, float t);   // towards black
Color Hsv(float hueDegrees, float s, float v);

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
};

struct Shape {
    std::function<float(float, float)> sd;
    Rect bounds;  // area outside which the shape (with a margin) has no effect
};

// Primitives.
Shape Circle(float cx, float cy, float r);
Shape Ellipse(float cx, float cy, float rx, float ry);
Shape RoundRect(float x, float y, float w, float h, float radius);
Shape Polygon(std::vector<std::pair<float, float>> points);
Shape Star(float cx, float cy, float outer, float inner, int points, float rotationDegrees = -90);
Shape Segment(float x0, float y0, float x1, float y1, float halfWidth);
Shape Ring(float cx, float cy, float r, float halfWidth);

// Combinators.
Shape Union(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
Shape Grow(Shape s, float by);       // dilate (negative erodes)
Shape Outline(Shape s, float width);  // a band of the given width centred on the edge
Shape Translate(Shape s, float dx, float dy);
Shape Rotate(Shape s, float cx, float cy, float degrees);

using Paint = std::function<Color(float, float)>;

Paint Solid(Color c);
// Gradient along (x0,y0)->(x1,y1), clamped at both ends.
Paint Linear(float x0, float y0, float x1, float y1, Color c0, Color c1);
Paint LinearStops(float x0, float y0, float x1, float y1, std::vector<std::pair<float, Color>> stops);
Paint Radial(float cx, float cy, float r, Color inner, Color outer);
Paint VerticalGradient(Rect r, Color top, Color bottom);

class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    void Fill(const Shape& s, const Paint& p, float opacity = 1.0f);
    void Fill(const Shape& s, Color c, float opacity = 1.0f) { Fill(s, Solid(c), opacity); }
    // A soft shadow: the shape moved by (dx, dy), its edge blurred over `blur` pixels.
    void Shadow(const Shape& s, float dx, float dy, float blur, Color c);
    // The usual arcade look in one call: shadow, dark outline, gradient body.
    void Badge(const Shape& s, const Paint& body, Color outline, float outlineWidth, float shadow = 4.0f);
    // Highlight across the upper part of a shape (a white sheen fading downwards).
    void Gloss(const Shape& s, float fromY, float toY, float strength = 0.45f);

    // Straight-alpha coverage mask blended with a paint, the mask placed at (x, y).
    void BlendMask(const std::vector<float>& mask, int mw, int mh, int x, int y, const Paint& p, float opacity = 1.0f);
    void Blit(const Canvas& src, int x, int y);       // copies, replacing what is there
    void Composite(const Canvas& src, int x, int y);  // draws over what is there

    Color At(int x, int y) const;
    void Set(int x, int y, Color c);
    void Clear(Color c);

    // 8-bit RGBA, straight alpha, rows top to bottom.
    std::vector<uint8_t> ToRgba8() const;

private:
    void BlendPixel(int x, int y, Color c, float coverage);

    int width_;
    int height_;
    std::vector<Color> pixels_;  // premultiplied alpha
};

}  // namespace assetgen
