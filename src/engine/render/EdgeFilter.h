#pragma once
// Smooths the 3D pass's edges after it is drawn: the cameras that draw to the window draw into a
// texture of the window's size, and one full-screen pass copies it into the window, smoothing
// the edges it finds by their contrast: the pixel and its four side neighbours tell whether an
// edge passes and whether it runs along the rows or the columns, and the pixel takes a share of
// its two neighbours along it, which spreads each step of a stair-stepped edge over its
// neighbours. Three unfiltered reads a pixel and no filtered one, as a software renderer pays for
// every read: the neighbours inside the pixel's 2x2 block come from the derivatives (taken per
// row and per column, as Mesa's software renderer takes them; a test holds the filter to the
// pixels' true neighbours). Flat areas and texture detail below the contrast threshold come
// through untouched. The filter may keep to a band of rows (where the cameras' edges are); the
// rows above and below are copied as drawn, at a third of the filter's cost.
//
// It is the smoothing for devices where multisampling is dear (a software renderer resolves
// samples on the CPU); it needs nothing beyond GL ES 3.0.
//
//   if (filter.Prepare(w, h)) { filter.Bind(); ...cameras...; filter.FilterToWindow(); }
#include "engine/render/Shader.h"

#include <cstdint>
#include <memory>

namespace engine {

class EdgeFilter {
public:
    EdgeFilter() = default;
    ~EdgeFilter();
    EdgeFilter(const EdgeFilter&) = delete;
    EdgeFilter& operator=(const EdgeFilter&) = delete;

    // Makes (or remakes, for a new size or context) the texture, its depth buffer and the
    // shader. False, logged once, when the device cannot: the caller then draws to the window.
    bool Prepare(int width, int height);
    void Bind() const;
    // Draws the picture into the window's framebuffer, filtered in the band of rows from `top`
    // to `bottom` (fractions of the height from the top) and copied as it is above and below;
    // binds the window.
    void FilterToWindow(float top = 0.0f, float bottom = 1.0f) const;
    void Release();

private:
    std::unique_ptr<Shader> shader_, copy_;
    uint32_t framebuffer_ = 0, color_ = 0, depth_ = 0, vertexArray_ = 0;
    uint32_t generation_ = 0;
    int width_ = 0, height_ = 0;
    bool failed_ = false;
};

}  // namespace engine
