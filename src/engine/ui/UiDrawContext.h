#pragma once
// What a graphic draws with: the sprite batch (window pixels), the node being drawn and the
// map from canvas units to window pixels.
#include "engine/render/SpriteBatch.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/UiTree.h"

#include <vector>

namespace engine::ui {

class UiDrawContext {
public:
    UiDrawContext(SpriteBatch& batch, const UiNode& node, float screenScale, float screenHeight)
        : batch_(batch), node_(node), scale_(screenScale), height_(screenHeight) {}

    SpriteBatch& batch() const { return batch_; }
    const UiNode& node() const { return node_; }
    // Window pixels per canvas unit.
    float screenScale() const { return scale_; }
    Vec2 ToScreen(Vec2 canvasPoint) const { return {canvasPoint.x * scale_, height_ - canvasPoint.y * scale_}; }

    // A quad in canvas units.
    void Draw(const UiQuad& quad, const Color& color, Texture* texture) const {
        Vec2 corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = ToScreen(quad.position[i]);
        batch_.DrawQuad(corners, quad.uv.data(), color, texture);
    }
    void Draw(const std::vector<UiQuad>& quads, const Color& color, Texture* texture) const {
        for (const auto& q : quads) Draw(q, color, texture);
    }
    // A quad in an object's layout space, moved by `offset` there, then placed (turned, scaled)
    // on the canvas by `toCanvas`.
    void Draw(const UiQuad& quad, const UiTransform& toCanvas, Vec2 offset, const Color& color,
              Texture* texture) const {
        Vec2 corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = ToScreen(toCanvas.Apply(quad.position[i] + offset));
        batch_.DrawQuad(corners, quad.uv.data(), color, texture);
    }
    void Draw(const UiQuads& quads, const UiTransform& toCanvas, Vec2 offset, const Color& color,
              Texture* texture) const {
        for (const auto& q : quads) Draw(q, toCanvas, offset, color, texture);
    }

private:
    SpriteBatch& batch_;
    const UiNode& node_;
    float scale_;
    float height_;
};

}  // namespace engine::ui
