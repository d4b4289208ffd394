#pragma once
// The geometry of brush strokes on a painted surface, as plain functions with no GL, so that the
// painter draws exactly what the completion check and the tests reason about.
//
// Two spaces: the canvas in pixels (origin top-left, y down: row 0 of the render target) and the
// surface's local plane (origin at the centre, y up, one unit = 100 canvas pixels). A surface of
// w x h pixels spans w/100 x h/100 local units.
#include "engine/core/Math.h"

#include <array>
#include <optional>
#include <vector>

namespace engine {

class Camera;
class Transform;

namespace paint {

// Local plane <-> canvas pixels of a canvas of `size` pixels.
Vec2 LocalToPixel(Vec2 local, Vec2 size);
Vec2 PixelToLocal(Vec2 pixel, Vec2 size);

// Where a screen point (window pixels, top-left origin) falls on the local plane (z = 0) of
// `surface` as `camera` sees it (the main camera when null); none when the ray misses the plane
// or there is no camera.
std::optional<Vec2> ScreenToSurface(Vec2 screenPixels, const Transform& surface, const Camera* camera);

// A segment drawn as geometry, in canvas pixels, radius r: a triangle strip that puts a circle
// (a fan of 0.2 rad wedges) at both ends, and a quad of width 2r along it. Together they fill
// the capsule of radius r around the segment.
std::vector<Vec2> SegmentEndsStrip(Vec2 from, Vec2 to, float r);
// Corners from + n, from - n, to - n, to + n with n = r times the unit normal (zero for a
// segment shorter than 0.00001).
std::array<Vec2, 4> SegmentQuad(Vec2 from, Vec2 to, float r);
// Whether a segment ending at p is drawn when drawing outside the canvas is not allowed:
// p = (x, y) with x > left, y > top, x - r < right and y - r < bottom of `canvas`
// (x, y, width, height in pixels).
bool SegmentEndInCanvas(Vec2 p, float r, const Vec4& canvas);

// A segment drawn by stamping the pen: the top-left corners of stamps of `size` every `step`
// pixels along it (t = 0, step, ... while t < length), centred on the segment.
std::vector<Vec2> StampCorners(Vec2 from, Vec2 to, Vec2 size, float step);
// Whether a stamp at `corner` of `size` overlaps the canvas rectangle.
bool StampTouchesCanvas(Vec2 corner, Vec2 size, const Vec4& canvas);

// The sample points of a sweep from `from` to `to`: t = 0, step, 2 step, ... while t < length.
// Nothing for a segment of length 0 or a step that is not positive.
std::vector<Vec2> SweepSamples(Vec2 from, Vec2 to, float step);

}  // namespace paint
}  // namespace engine
