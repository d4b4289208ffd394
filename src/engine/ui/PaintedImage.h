#pragma once
// Shows a painted surface (the RenderTexturePainter on the same object) over the object's
// rectangle: the painter's quad, drawn with its canvas material (its own shader and blend), in
// the UI's draw order. It also maps the pointer onto the surface, so whoever feeds the painter
// can hand it points of its local plane.
//
// Prefab fields: those of every graphic ("color", "raycastTarget"); the painter is found on the
// same object.
#include "engine/ui/Graphic.h"

#include <optional>

namespace engine {
class RenderTexturePainter;
}

namespace engine::ui {

class PaintedImage : public Graphic {
    ENGINE_COMPONENT(PaintedImage)
public:
    PaintedImage() = default;
    PaintedImage(const PaintedImage& other) = default;

    RenderTexturePainter* Painter() const;
    // Where a window point falls on the surface's local plane (one unit = 100 canvas pixels,
    // origin at the centre, y up); none when the object has no painter or is not under a canvas.
    std::optional<Vec2> LocalPoint(Vec2 windowPixels) const;

    void Draw(UiDrawContext& context) override;
    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;
};

}  // namespace engine::ui
