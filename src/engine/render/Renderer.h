#pragma once
// Draws a frame: the shadow map of the scene's light, then every active camera's view of the
// enabled MeshRenderers (grouped by mesh and material, one instanced call per group), lit by one
// key light with ambient, specular and shadows (worked out at the vertices, or per pixel where a
// material asks; shadows on the materials that receive them), into a target that smooths the
// edges and is resolved into the window, then the 2D overlays (the UI registers its drawing
// here) over the window.
//
//   Window::Open(def); Renderer::Init();
//   each frame: Renderer::DrawFrame(); Window::SwapBuffers();
#include "engine/render/SpriteBatch.h"

#include <cstdint>
#include <filesystem>
#include <functional>

namespace engine {

class Camera;

// How the cameras drawing to the window smooth their edges: several samples per pixel, or one
// filter pass over the finished picture (cheaper where samples are dear: a software renderer
// resolves them on the CPU). Auto takes samples on a GPU and the filter on a software renderer.
enum class Antialias { Auto, None, Multisample, EdgeFilter };

struct RenderSettings {
    bool instancing = true;  // false: one draw call per renderer (the baseline the bench compares against)
    bool shadows = true;
    bool lighting = true;    // false: every material drawn flat, without light or shadows
    int shadowMapSize = 0;   // texels a side; 0: 1024 on a GPU, 128 on a software renderer, where
                             // drawing and reading a larger map costs up to a third of the frame
                             // (128 still gives each coin a soft shadow of a few texels)
    Antialias antialias = Antialias::Auto;
    int msaaSamples = 4;     // samples per pixel with Multisample
};

struct FrameStats {
    int drawCalls = 0;         // all of them
    int meshDrawCalls = 0;     // camera passes
    int shadowDrawCalls = 0;   // the shadow map
    int overlayDrawCalls = 0;  // 2D
    int64_t instances = 0;     // mesh instances drawn by the camera passes
    int cameras = 0;
    Antialias smoothing = Antialias::None;  // what the window's 3D pass used (never Auto)
    int samples = 1;                        // per pixel, in the window's 3D pass
    float smoothedRows = 0.0f;              // share of the window's rows the edge filter filtered
    int shadowMapSize = 0;                  // texels a side; 0: drawn without shadows
};

class Renderer {
public:
    // Binds the device to the current context and makes the shaders. False, with a log line,
    // when there is no GL ES 3 context or a shader does not build.
    static bool Init();
    static void Shutdown();
    static bool Ready();
    static RenderSettings& Settings();

    static void DrawFrame();
    // One camera's view into its target (DrawFrame calls this for every camera).
    static void DrawCamera(const Camera& camera);

    // Overlays draw in ascending `order` after the cameras, in window pixels. Returns an id.
    using Overlay = std::function<void(SpriteBatch&)>;
    static int AddOverlay(Overlay overlay, int order = 0);
    static void RemoveOverlay(int id);

    // Written at the end of the next DrawFrame (before the buffers are swapped).
    static void RequestScreenshot(const std::filesystem::path& path);

    static const FrameStats& LastFrame();
};

// Registers Camera, MeshRenderer, Light and the painted surface's two components with the component registry (for prefabs).
void RegisterRenderComponents();

}  // namespace engine
