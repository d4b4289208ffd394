/*
 * Keeps an offscreen picture with depth, and redraws it into the window through two shaders, one
 * smoothing and one plain copy. Prepare must return true before Bind and FilterToWindow are
 * called, as they use its objects unchecked; it can be called each frame, since it returns early
 * while size and context are unchanged. The generation number ties the GL names to the context
 * that made them.
 */
#include "engine/render/EdgeFilter.h"

#include "engine/core/Log.h"
#include "engine/render/Device.h"
#include "engine/render/GL.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A triangle that covers the screen, made from the vertex index alone.
const char* kFilterVertex = R"(#version 300 es
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// In an even column dFdx is the right neighbour minus the middle, so middle + dx gives the right
// one and the left is fetched; odd columns do the reverse, and rows likewise. For a bright row
// above dark ones (ln 1, the other lumas 0), changeDown is 2 and changeAcross 0, so the pixel
// blends with e and w: it keeps half of itself and takes a quarter from each. The contrast needed
// is 0.06 in dark places and 0.15 where hi is 1.
const char* kFilterFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uScene;
out vec4 fragColor;

float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

void main() {
    // Unfiltered reads: on a software renderer each read is most of the cost, and a filtered read
    // costs several. Of the four side neighbours, the two inside this pixel's 2x2 block come free
    // as the middle plus or minus its derivatives; the two outside it are read.
    ivec2 at = ivec2(gl_FragCoord.xy);
    vec4 middle = texelFetch(uScene, at, 0);
    bool left = (at.x & 1) == 0, bottom = (at.y & 1) == 0;
    vec3 dx = dFdx(middle.rgb), dy = dFdy(middle.rgb);
    vec3 across = texelFetch(uScene, at + ivec2(left ? -1 : 1, 0), 0).rgb;
    vec3 upDown = texelFetch(uScene, at + ivec2(0, bottom ? -1 : 1), 0).rgb;
    vec3 e = left ? middle.rgb + dx : across, w = left ? across : middle.rgb - dx;
    vec3 n = bottom ? middle.rgb + dy : upDown, s = bottom ? upDown : middle.rgb - dy;
    float lm = Luma(middle.rgb), ln = Luma(n), ls = Luma(s), le = Luma(e), lw = Luma(w);
    float lo = min(lm, min(min(ln, ls), min(le, lw)));
    float hi = max(lm, max(max(ln, ls), max(le, lw)));
    // An edge that runs across the rows changes the luma from row to row: blend the pixel with its
    // neighbours along the row, so each step of the stair takes a share of the next; and so for
    // columns. Flat areas and detail below the contrast threshold come through untouched.
    float changeDown = abs(ln + ls - 2.0 * lm) + abs(ln - ls);
    float changeAcross = abs(le + lw - 2.0 * lm) + abs(le - lw);
    vec3 along = changeDown >= changeAcross ? 0.5 * (e + w) : 0.5 * (n + s);
    float share = hi - lo < max(0.06, hi * 0.15) ? 0.0 : 0.5;
    fragColor = vec4(mix(middle.rgb, along, share), middle.a);
}
)";

// The rows outside the filtered band: the picture as it is.
const char* kCopyFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = texelFetch(uScene, ivec2(gl_FragCoord.xy), 0); }
)";

}  // namespace

EdgeFilter::~EdgeFilter() { Release(); }

void EdgeFilter::Release() {
    // A newer context may have given the same numbers to other objects, so names from an older one
    // are dropped without deletion.
    if (Device::Available() && generation_ == Device::Generation()) {
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (color_) glDeleteTextures(1, &color_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
        if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    }
    framebuffer_ = color_ = depth_ = vertexArray_ = 0;
    width_ = height_ = 0;
    shader_.reset();
    copy_.reset();
}

bool EdgeFilter::Prepare(int width, int height) {
    if (!Device::Available() || width <= 0 || height <= 0) return false;
    if (framebuffer_ && generation_ == Device::Generation() && width == width_ && height == height_) return true;
    // A failure holds for this context at any size, so it is neither retried nor logged each
    // frame; a new Init allows another try.
    if (failed_ && generation_ == Device::Generation()) return false;
    // Release compares the old generation with the device's, so it must run before generation_ is
    // updated.
    Release();
    generation_ = Device::Generation();
    failed_ = false;

    shader_ = Shader::Create("edge filter", kFilterVertex, kFilterFragment);
    copy_ = Shader::Create("edge filter's copy", kFilterVertex, kCopyFragment);
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    // This storage cannot be resized, so a new size means new objects.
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
    // An empty vertex array is enough, as the vertex shader reads gl_VertexID alone.
    glGenVertexArrays(1, &vertexArray_);
    if (status != GL_FRAMEBUFFER_COMPLETE || !shader_ || !copy_) {
        Log::Warn("EdgeFilter {}x{}: {}; the 3D pass draws without smoothing", width, height,
                  shader_ && copy_ ? "framebuffer incomplete" : "a shader does not build");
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

void EdgeFilter::FilterToWindow(float top, float bottom) const {
    Device::BindWindow(width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glBindVertexArray(vertexArray_);
    // GL's rows count from the bottom: the band's, and the copied rows below and above it.
    const int h = height_;
    // Rounding outwards filters a row the band only partly covers. With h 100, top 0.25 and bottom
    // 0.5, low is 50 and high 75: rows 50 to 74 are filtered, 0 to 49 and 75 to 99 copied. With
    // top 0.8 and bottom 0.2, high is held at low and every row is copied.
    const int low = std::clamp(static_cast<int>(std::floor((1.0f - std::clamp(bottom, 0.0f, 1.0f)) * h)), 0, h);
    const int high = std::clamp(static_cast<int>(std::ceil((1.0f - std::clamp(top, 0.0f, 1.0f)) * h)), low, h);
    glEnable(GL_SCISSOR_TEST);
    const auto pass = [&](const Shader& shader, int from, int to) {
        if (to <= from) return;
        glScissor(0, from, width_, to - from);
        shader.Use();
        shader.Set("uScene", 0);
        // Vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3), so one triangle covers the
        // viewport and the scissor box picks the rows.
        Device::DrawArrays(GL_TRIANGLES, 0, 3);
    };
    pass(*shader_, low, high);
    pass(*copy_, 0, low);
    pass(*copy_, high, h);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

}  // namespace engine
