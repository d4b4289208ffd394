#pragma once
// A texture drawn over the object's rectangle: a render target's picture (the scratch card's
// painted surface, a camera's view) or any texture. Set from code; not stored in prefabs
// (only the colour, the UV rectangle and the raycast flag are).
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine::ui {

class RawImage : public Graphic {
    ENGINE_COMPONENT(RawImage)
public:
    std::shared_ptr<Texture> texture;
    RenderTarget* renderTarget = nullptr;  // not owned; wins over `texture` when set
    Vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};   // u0, v0 (top-left), u1, v1

    RawImage() = default;
    RawImage(const RawImage& other) = default;

    Texture* CurrentTexture() const;

    void Draw(UiDrawContext& context) override;
    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;
};

}  // namespace engine::ui
