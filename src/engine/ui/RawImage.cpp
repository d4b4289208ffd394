/*
 * Draws a texture chosen anew at each draw over the object's local rectangle, which the node's
 * transform then places on the canvas.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/Log.h"
#include "engine/ui/UiDrawContext.h"

#include <nlohmann/json.hpp>

namespace engine::ui {

Texture* RawImage::CurrentTexture() const {
    // A set renderTarget wins even if its texture is null; there is no fallback. It is
    // dereferenced at each draw, so clear it before the target dies.
    if (renderTarget) return renderTarget->texture().get();
    return texture.get();
}

void RawImage::Draw(UiDrawContext& context) {
    Texture* t = CurrentTexture();
    if (!t) return;
    const Color c = FinalColor(context.node().alpha);
    if (c.a <= 0.0f) return;
    const UiFrame& frame = context.node().frame;
    context.Draw(ImageGeometry::Simple(frame.local, uvRect), frame.toCanvas, {0.0f, 0.0f}, c, t);
}

void RawImage::Load(const nlohmann::json& f) {
    LoadGraphic(f, "RawImage");
    // All four must be numbers, or uvRect stays as it was.
    if (auto it = f.find("uvRect"); it != f.end()) {
        if (it->is_array() && it->size() == 4 && (*it)[0].is_number() && (*it)[1].is_number() &&
            (*it)[2].is_number() && (*it)[3].is_number())
            uvRect = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
        else
            Log::Error("RawImage.uvRect: {} must be [u0, v0, u1, v1]", it->dump());
    }
}

void RawImage::Save(nlohmann::json& f) const {
    SaveGraphic(f);
    f["uvRect"] = {uvRect.x, uvRect.y, uvRect.z, uvRect.w};
}

}  // namespace engine::ui
