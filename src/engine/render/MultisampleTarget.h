#pragma once
// The 3D pass's own framebuffer, with several samples per pixel: the cameras that draw to the
// window draw here, and the picture is resolved into the window before the 2D overlays go on
// top, so coin rims and wall edges come out smooth while the UI stays pixel-exact.
//
//   if (target.Prepare(w, h, 4)) { target.Bind(); ...cameras...; target.ResolveToWindow(); }
#include <cstdint>

namespace engine {

class MultisampleTarget {
public:
    MultisampleTarget() = default;
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    // Makes (or remakes, when the size, the sample count or the context changed) the buffers.
    // The count is capped at what the device offers. False, logged once, when the device cannot
    // make them: the caller then draws straight into the window.
    bool Prepare(int width, int height, int samples);
    void Bind() const;
    // Averages the samples into the window's framebuffer and binds the window.
    void ResolveToWindow() const;
    void Release();

    int samples() const { return samples_; }

private:
    uint32_t framebuffer_ = 0, color_ = 0, depth_ = 0;
    uint32_t generation_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0, requested_ = 0;
    bool failed_ = false;
};

}  // namespace engine
