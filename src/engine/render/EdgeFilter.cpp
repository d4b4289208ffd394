#include "engine/render/EdgeFilter.h"

#include "engine/core/Log.h"
#include "engine/render/Device.h"
#include "engine/render/GL.h"

namespace engine {
namespace {

// A triangle that covers the screen, made from the vertex index alone.
const char* kFilterVertex = R"(#version 300 es
out vec2 vUV;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFilterFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uScene;
uniform vec2 uTexel;
in vec2 vUV;
out vec4 fragColor;

float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    vec4 middle = texelFetch(uScene, at, 0);
    // The four diagonal neighbours, read without filtering (the cheapest read there is).
    float lnw = Luma(texelFetch(uScene, at + ivec2(-1, -1), 0).rgb);
    float lne = Luma(texelFetch(uScene, at + ivec2( 1, -1), 0).rgb);
    float lsw = Luma(texelFetch(uScene, at + ivec2(-1,  1), 0).rgb);
    float lse = Luma(texelFetch(uScene, at + ivec2( 1,  1), 0).rgb);
    float lm = Luma(middle.rgb);
    float lo = min(lm, min(min(lnw, lne), min(lsw, lse)));
    float hi = max(lm, max(max(lnw, lne), max(lsw, lse)));
    if (hi - lo < max(0.06, hi * 0.15)) {
        fragColor = middle;
        return;
    }
    // The edge runs across the steepest change; blend along it with two filtered reads.
    vec2 dir = vec2((lsw + lse) - (lnw + lne), (lnw + lsw) - (lne + lse));
    float reduce = max((lnw + lne + lsw + lse) * 0.03125, 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -4.0, 4.0) * uTexel;
    vec3 along = 0.5 * (texture(uScene, vUV - dir * (1.0 / 6.0)).rgb + texture(uScene, vUV + dir * (1.0 / 6.0)).rgb);
    fragColor = vec4(along, middle.a);
}
)";

}  // namespace

EdgeFilter::~EdgeFilter() { Release(); }

void EdgeFilter::Release() {
    if (Device::Available() && generation_ == Device::Generation()) {
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (color_) glDeleteTextures(1, &color_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
        if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    }
    framebuffer_ = color_ = depth_ = vertexArray_ = 0;
    width_ = height_ = 0;
    shader_.reset();
}

bool EdgeFilter::Prepare(int width, int height) {
    if (!Device::Available() || width <= 0 || height <= 0) return false;
    if (framebuffer_ && generation_ == Device::Generation() && width == width_ && height == height_) return true;
    if (failed_ && generation_ == Device::Generation()) return false;
    Release();
    generation_ = Device::Generation();
    failed_ = false;

    shader_ = Shader::Create("edge filter", kFilterVertex, kFilterFragment);
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, Device::CurrentFramebuffer());
    glGenVertexArrays(1, &vertexArray_);
    if (status != GL_FRAMEBUFFER_COMPLETE || !shader_) {
        Log::Warn("EdgeFilter {}x{}: {}; the 3D pass draws without smoothing", width, height,
                  shader_ ? "framebuffer incomplete" : "the shader does not build");
        Release();
        generation_ = Device::Generation();
        failed_ = true;
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

// Drawn the right way up (no flip), so the texture's rows are the window's and the copy is 1:1.
void EdgeFilter::Bind() const { Device::BindTarget(framebuffer_, width_, height_, false); }

void EdgeFilter::FilterToWindow() const {
    Device::BindWindow(width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    shader_->Use();
    shader_->Set("uScene", 0);
    shader_->Set("uTexel", Vec2(1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_)));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glBindVertexArray(vertexArray_);
    Device::DrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace engine
