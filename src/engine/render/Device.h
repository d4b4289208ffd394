#pragma once
// The GL ES 3 device: the context the window made current, the framebuffer being drawn into,
// and counters of the work sent to the GPU (tests check that coins of one kind cost one call).
//
// GPU objects (meshes, textures, render targets) are made lazily on first use, so scenes can be
// built with no context at all (headless); they are drawn only while the device is available.
#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct DrawStats {
    int drawCalls = 0;
    int64_t instances = 0;
    int64_t triangles = 0;
};

class Device {
public:
    // Binds to the context current on this thread (Window::Open made it). False, with a log
    // line, when there is none or it is not GL ES 3.
    static bool Init();
    static void Shutdown();
    static bool Available();
    // Grows with every Init: objects made under an older context must not be deleted in this one.
    static uint32_t Generation();
    static const std::string& RendererName();
    // A renderer that rasterises on the CPU (Mesa's llvmpipe and softpipe, SwiftShader): there
    // every full-screen pass and every resolved sample costs real frame time.
    static bool IsSoftware();

    // Where drawing goes: framebuffer 0 (the window) or a render target. `flipY` is set for
    // render targets so that, as in every texture we load, row 0 of their texture is the top.
    static void BindTarget(uint32_t framebuffer, int width, int height, bool flipY);
    static void BindWindow(int width, int height) { BindTarget(0, width, height, false); }
    static uint32_t CurrentFramebuffer();
    static int TargetWidth();
    static int TargetHeight();
    static bool TargetFlipped();
    static void Clear(const Color& color, bool colorBuffer = true, bool depthBuffer = true);

    // Draw calls go through here so they are counted.
    static void DrawElements(uint32_t mode, int indexCount, uint32_t indexType, int instances = 1);
    static void DrawArrays(uint32_t mode, int first, int count);
    static const DrawStats& Stats();
    static void ResetStats();

    // RGBA8 pixels of the current target, rows from the top of the picture down.
    static std::vector<uint8_t> ReadPixels(int x, int y, int width, int height);
    static Color ReadPixel(int x, int y);  // x, y: pixels from the top-left

    // Logs and returns false when GL reported an error since the last check.
    static bool CheckError(const char* where);
};

}  // namespace engine
