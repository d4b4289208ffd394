/*
 * Owns a framebuffer that draws into a colour texture. Create only checks the size and makes the
 * texture; Bind makes the framebuffer when there is none or when the device generation has
 * changed, then hands it to Device as the current target. ReadPixels goes through Bind too.
 */
#include "engine/render/RenderTarget.h"

#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Device.h"
#include "engine/render/GL.h"

namespace engine {

std::unique_ptr<RenderTarget> RenderTarget::Create(const RenderTargetDef& def) {
    if (def.width <= 0 || def.height <= 0 || def.width > 8192 || def.height > 8192) {
        Log::Error("RenderTarget::Create: size {}x{} must be within 1..8192", def.width, def.height);
        return nullptr;
    }
    // The constructor is private, out of reach of std::make_unique.
    std::unique_ptr<RenderTarget> rt(new RenderTarget());
    rt->def_ = def;
    // Only the GPU draws into it: no texels in memory beside it.
    rt->color_ = Texture::Create({.width = def.width, .height = def.height, .linear = def.linear, .keepPixels = false});
    return rt;
}

RenderTarget::~RenderTarget() {
    // Names from an earlier generation may belong to other objects by now, so they are not
    // deleted.
    if (framebuffer_ && Device::Available() && generation_ == Device::Generation()) {
        // Leaves this target first, so that Device does not go on naming a deleted framebuffer as
        // current.
        if (Device::CurrentFramebuffer() == framebuffer_) BindWindow();
        glDeleteFramebuffers(1, &framebuffer_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
    }
}

bool RenderTarget::Make() {
    generation_ = Device::Generation();
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_->Handle(), 0);
    depth_ = 0;
    if (def_.depth) {
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, def_.width, def_.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("RenderTarget {}x{}: framebuffer incomplete (0x{:x})", def_.width, def_.height, status);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer_);
        // Zero makes the next Bind try again.
        framebuffer_ = 0;
        return false;
    }
    return true;
}

bool RenderTarget::Bind() {
    if (!Device::Available()) return false;
    if ((!framebuffer_ || generation_ != Device::Generation()) && !Make()) return false;
    // The last argument marks the target as flipped, which PixelProjection in the painter reads to
    // keep row 0 at the top.
    Device::BindTarget(framebuffer_, def_.width, def_.height, true);
    return true;
}

void RenderTarget::BindWindow() { Device::BindWindow(Window::DrawableWidth(), Window::DrawableHeight()); }

std::vector<uint8_t> RenderTarget::ReadPixels() {
    if (!Bind()) return {};
    return Device::ReadPixels(0, 0, def_.width, def_.height);
}

}  // namespace engine
