#include "engine/text/TextRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteBatch.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"


namespace engine {

Texture* TextRenderer::Sync() {
    // The glyph atlas holds the texels; the texture keeps none of its own, so a new context or a
    // grown atlas gets a new texture from them.
    const bool remake = !texture_ || texture_->width() != atlas_.Width() || texture_->height() != atlas_.Height() ||
                        texture_->Lost();
    if (remake) {
        texture_ = Texture::Create(
            {.width = atlas_.Width(), .height = atlas_.Height(), .format = TextureFormat::R8, .keepPixels = false},
            atlas_.Pixels().data());
        if (!texture_) {
            Log::Error("TextRenderer: no {}x{} texture for the glyph atlas", atlas_.Width(), atlas_.Height());
            return nullptr;
        }
        ++uploads_;
        atlas_.ClearDirty();
        return texture_.get();
    }
    if (const std::optional<AtlasRect> dirty = atlas_.Dirty()) {
        // Straight from the atlas's rows: no packed copy of the rectangle.
        const size_t first = static_cast<size_t>(dirty->y) * static_cast<size_t>(atlas_.Width()) +
                             static_cast<size_t>(dirty->x);
        texture_->Update(dirty->x, dirty->y, dirty->width, dirty->height, &atlas_.Pixels()[first], atlas_.Width());
        ++uploads_;
        atlas_.ClearDirty();
    }
    return texture_.get();
}

void TextRenderer::Draw(SpriteBatch& batch, const TextLayoutResult& text, Vec2 origin, float scale,
                        const Color& tint) {
    if (text.atlasGeneration != atlas_.Generation()) {
        Log::Warn("TextRenderer: a layout from before the glyph atlas was emptied; lay the text out again");
        return;
    }
    Texture* texture = Sync();
    if (!texture) return;
    for (const GlyphQuad& q : text.quads) {
        const Rect rect{origin.x + q.x0 * scale, origin.y + q.y0 * scale, (q.x1 - q.x0) * scale, (q.y1 - q.y0) * scale};
        const Color color{q.color.r * tint.r, q.color.g * tint.g, q.color.b * tint.b, q.color.a * tint.a};
        batch.Draw(rect, color, texture, {q.u0, q.v0, q.u1, q.v1});
    }
}

}  // namespace engine
