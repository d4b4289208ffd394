#pragma once
// The GPU side of text: keeps an R8 texture in step with a GlyphAtlas and draws laid-out quads
// through the UI's sprite batch. The R8 texture samples as white with alpha = coverage, so a
// quad's colour is the text's colour and one batch draws text beside images.
//
//   TextRenderer text(atlas);
//   const TextLayoutResult laid = layout.Layout(def);
//   text.Draw(batch, laid, {rect.x, rect.y});   // Sync()s first
#include "engine/render/Texture.h"
#include "engine/core/Math.h"

#include <memory>

namespace engine {

class GlyphAtlas;
class SpriteBatch;
struct TextLayoutResult;

class TextRenderer {
public:
    explicit TextRenderer(GlyphAtlas& atlas) : atlas_(atlas) {}

    // Sends what the atlas gained since the last call: the dirty rectangle, or a new texture
    // when the atlas grew. Null only when the texture could not be made (logged).
    Texture* Sync();

    // The quads of `text` with the layout's origin at `origin` (screen pixels, top-left, y down),
    // scaled about that origin, their colours multiplied by `tint` (a fading panel).
    void Draw(SpriteBatch& batch, const TextLayoutResult& text, Vec2 origin, float scale = 1.0f,
              const Color& tint = Color::White());

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    int uploads() const { return uploads_; }  // rectangles sent since creation

private:
    GlyphAtlas& atlas_;
    std::shared_ptr<Texture> texture_;
    int uploads_ = 0;
};

}  // namespace engine
