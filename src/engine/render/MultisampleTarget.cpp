/*
 * Owns a multisampled colour and depth framebuffer and resolves it into the window. Prepare must
 * have returned true in the current context before Bind and ResolveToWindow are used; it is cheap
 * to call each frame, as it returns early while nothing has changed. Failures are remembered along
 * with successes.
 */
#include "engine/render/MultisampleTarget.h"

#include "engine/core/Log.h"
#include "engine/render/Device.h"
#include "engine/render/GL.h"

#include <algorithm>

namespace engine {

MultisampleTarget::~MultisampleTarget() { Release(); }

void MultisampleTarget::Release() {
    // Handles from an earlier context are forgotten without a delete, since their numbers may name
    // other objects now.
    if (framebuffer_ && Device::Available() && generation_ == Device::Generation()) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &color_);
        glDeleteRenderbuffers(1, &depth_);
    }
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = samples_ = 0;
}

bool MultisampleTarget::Prepare(int width, int height, int samples) {
    if (!Device::Available() || width <= 0 || height <= 0) return false;
    if (framebuffer_ && generation_ == Device::Generation() && width == width_ && height == height_ &&
        samples == requested_)
        return true;
    // A failure stays a failure for that request, so a device without samples costs one log line.
    if (failed_ && generation_ == Device::Generation() && samples == requested_) return false;
    Release();
    generation_ = Device::Generation();
    // The count as asked for, before the cap. Comparing with samples_ instead would rebuild on
    // every call where 8 are asked for and the device gives 4.
    requested_ = samples;
    failed_ = false;

    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // One sample smooths nothing, so fewer than two counts as a failure.
    const int count = std::min(samples, static_cast<int>(most));
    if (count < 2) {
        Log::Warn("MultisampleTarget: the device offers {} samples; the 3D pass draws without smoothing", most);
        failed_ = true;
        return false;
    }
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Puts back the target that was in use, on success and failure alike; only Bind switches to
    // this one.
    glBindFramebuffer(GL_FRAMEBUFFER, Device::CurrentFramebuffer());
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warn("MultisampleTarget {}x{} x{}: framebuffer incomplete (0x{:x}); the 3D pass draws without smoothing",
                  width, height, count, status);
        Release();
        generation_ = Device::Generation();
        requested_ = samples;
        failed_ = true;
        return false;
    }
    width_ = width;
    height_ = height;
    samples_ = count;
    return true;
}

void MultisampleTarget::Bind() const { Device::BindTarget(framebuffer_, width_, height_, false); }

void MultisampleTarget::ResolveToWindow() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor box clips blits too, and would leave part of the window without the picture. The
    // rectangles have equal sizes because a multisampled blit may not scale.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    Device::BindWindow(width_, height_);
}

}  // namespace engine
