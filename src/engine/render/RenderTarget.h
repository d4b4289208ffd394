#pragma once
// A framebuffer with a colour texture (and a depth buffer when asked), for drawing into a
// texture: the scratch surface paints into one, a camera can render into one. Its texture reads
// like any loaded picture: row 0 and UV v = 0 are the top of what was drawn.
//
//   auto rt = RenderTarget::Create({.width = 512, .height = 256});
//   rt->Bind(); Device::Clear(Color::Clear()); ...draw...; RenderTarget::BindWindow();
#include "engine/render/Texture.h"
#include "engine/core/Math.h"

#include <memory>
#include <vector>

namespace engine {

struct RenderTargetDef {
    int width = 256;
    int height = 256;
    bool depth = true;
    bool linear = true;
};

class RenderTarget {
public:
    // Null, with a log line, on a bad size. The GL framebuffer is made on first Bind.
    static std::unique_ptr<RenderTarget> Create(const RenderTargetDef& def);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Draws go here until another target is bound. False with no context or an incomplete framebuffer.
    bool Bind();
    // Back to the window's framebuffer.
    static void BindWindow();

    int width() const { return def_.width; }
    int height() const { return def_.height; }
    const std::shared_ptr<Texture>& texture() const { return color_; }
    // RGBA8, rows from the top; binds this target.
    std::vector<uint8_t> ReadPixels();

private:
    RenderTarget() = default;
    bool Make();

    RenderTargetDef def_;
    std::shared_ptr<Texture> color_;
    uint32_t framebuffer_ = 0, depth_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
