/*
 * Holds the one record of the GL context, the bound target and the draw counters, and sends
 * clears, draws and read-backs through it. Init must succeed before any of them reaches GL; until
 * then, and after Shutdown, they return without a GL call. BindTarget notes the size and
 * orientation of what it binds, and ReadPixels relies on that note for its bounds and row order,
 * so a framebuffer bound directly with GL goes unnoticed here.
 */
#include "engine/render/Device.h"

#include "engine/core/Log.h"
#include "engine/render/GL.h"

#include <cstring>

namespace engine {
namespace {

struct DeviceState {
    bool available = false;
    uint32_t generation = 0;
    std::string renderer;
    uint32_t framebuffer = 0;
    int width = 0, height = 0;
    bool flipY = false;
    DrawStats stats;
};

DeviceState& S() {
    static DeviceState state;
    return state;
}

const char* GlErrorName(GLenum e) {
    switch (e) {
    case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
    default: return "unknown GL error";
    }
}

}  // namespace

bool Device::Init() {
    auto& s = S();
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) {
        Log::Error("Device::Init: no GL context is current (open the window first)");
        return false;
    }
    GLint major = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    // An ES 2 context does not know GL_MAJOR_VERSION and leaves major at 0, so it is refused as
    // well.
    if (std::strncmp(version, "OpenGL ES", 9) != 0 || major < 3) {
        Log::Error("Device::Init: need OpenGL ES 3.0, the context is '{}'", version);
        return false;
    }
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    s.renderer = renderer ? renderer : "";
    s.available = true;
    // The first Init gives 1, so an owner whose stored generation is still 0 never matches a live
    // context.
    ++s.generation;
    s.framebuffer = 0;
    s.stats = {};
    Log::Info("GL: {} on {}", version, s.renderer);
    // Rows are tightly packed. With GL's default alignment of 4, a row of three RGB pixels (9
    // bytes) would be taken as 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    return true;
}

void Device::Shutdown() {
    S().available = false;
    S().framebuffer = 0;
}

bool Device::Available() { return S().available; }
uint32_t Device::Generation() { return S().generation; }
const std::string& Device::RendererName() { return S().renderer; }

bool Device::IsSoftware() {
    const std::string& r = S().renderer;
    for (const char* name : {"llvmpipe", "softpipe", "SwiftShader", "swrast"})
        if (r.find(name) != std::string::npos) return true;
    return false;
}

void Device::BindTarget(uint32_t framebuffer, int width, int height, bool flipY) {
    auto& s = S();
    s.framebuffer = framebuffer;
    s.width = width;
    s.height = height;
    s.flipY = flipY;
    // The target is noted even with no context, so headless code still reads back the size it set.
    if (!s.available) return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
}

uint32_t Device::CurrentFramebuffer() { return S().framebuffer; }
int Device::TargetWidth() { return S().width; }
int Device::TargetHeight() { return S().height; }
bool Device::TargetFlipped() { return S().flipY; }

void Device::Clear(const Color& color, bool colorBuffer, bool depthBuffer) {
    if (!S().available) return;
    GLbitfield bits = 0;
    if (colorBuffer) {
        glClearColor(color.r, color.g, color.b, color.a);
        // glClear obeys the write masks and the scissor box, so whatever an earlier pass left set
        // would limit the clear. The masks turned on here stay on afterwards, and the scissor test
        // stays off.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depthBuffer) {
        glDepthMask(GL_TRUE);
        glClearDepthf(1.0f);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    glDisable(GL_SCISSOR_TEST);
    if (bits) glClear(bits);
}

void Device::DrawElements(uint32_t mode, int indexCount, uint32_t indexType, int instances) {
    auto& s = S();
    if (!s.available || indexCount <= 0 || instances <= 0) return;
    if (instances == 1) glDrawElements(mode, indexCount, indexType, nullptr);
    else glDrawElementsInstanced(mode, indexCount, indexType, nullptr, instances);
    ++s.stats.drawCalls;
    s.stats.instances += instances;
    // 36 indices drawn 10 times count as 120 triangles, 10 instances and one draw call.
    if (mode == GL_TRIANGLES) s.stats.triangles += static_cast<int64_t>(indexCount / 3) * instances;
}

void Device::DrawArrays(uint32_t mode, int first, int count) {
    auto& s = S();
    if (!s.available || count <= 0) return;
    glDrawArrays(mode, first, count);
    ++s.stats.drawCalls;
    ++s.stats.instances;
    if (mode == GL_TRIANGLES) s.stats.triangles += count / 3;
}

const DrawStats& Device::Stats() { return S().stats; }
void Device::ResetStats() { S().stats = {}; }

std::vector<uint8_t> Device::ReadPixels(int x, int y, int width, int height) {
    auto& s = S();
    std::vector<uint8_t> pixels;
    if (!s.available) {
        Log::Error("Device::ReadPixels: no GL context");
        return pixels;
    }
    if (width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > s.width || y + height > s.height) {
        Log::Error("Device::ReadPixels: {}x{} at ({},{}) is outside the {}x{} target", width, height, x, y, s.width,
                   s.height);
        return pixels;
    }
    const size_t row = static_cast<size_t>(width) * 4;
    pixels.resize(row * height);
    // GL counts rows from the bottom; render targets are drawn upside down so their row 0 is the top.
    const int glY = s.flipY ? y : s.height - y - height;
    glReadPixels(x, glY, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // glReadPixels returns the bottom row first, so the window's rows are swapped end for end;
    // with an odd height the middle one stays put. Rows 10 to 29 of a window 100 high were read
    // from glY = 100 - 10 - 20 = 70.
    if (!s.flipY) {
        std::vector<uint8_t> tmp(row);
        for (int r = 0; r < height / 2; ++r) {
            uint8_t* a = pixels.data() + r * row;
            uint8_t* b = pixels.data() + (height - 1 - r) * row;
            std::memcpy(tmp.data(), a, row);
            std::memcpy(a, b, row);
            std::memcpy(b, tmp.data(), row);
        }
    }
    return pixels;
}

Color Device::ReadPixel(int x, int y) {
    auto p = ReadPixels(x, y, 1, 1);
    // Outside the target or with no context, ReadPixels has already logged and returned nothing.
    if (p.size() < 4) return Color::Clear();
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool Device::CheckError(const char* where) {
    if (!S().available) return true;
    bool ok = true;
    // GL can hold several error flags at once and hands back one per call, so the loop empties
    // them; one left behind would be blamed on the place of the next check.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        Log::Error("GL error at {}: {} (0x{:x})", where, GlErrorName(e), e);
        ok = false;
    }
    return ok;
}

}  // namespace engine
