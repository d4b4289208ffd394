// Registration of the render components.
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PaintCompleteChecker.h"
#include "engine/render/RenderTexturePainter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

// Register is called by type, so a new render component needs its include above and its own line
// here before the registry can know it.
void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>();
    ComponentRegistry::Register<MeshRenderer>();
    ComponentRegistry::Register<Light>();
    ComponentRegistry::Register<RenderTexturePainter>();
    ComponentRegistry::Register<PaintCompleteChecker>();
}

}  // namespace engine
