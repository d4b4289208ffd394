#pragma once
// The 2D batcher the UI draws with: textured, coloured quads in screen pixels (origin top-left,
// y down, as Input reports the pointer), clipped by a stack of rectangles (masks), blended.
// Quads that share texture, clip and blend go out in one draw call.
//
//   batch.Begin({Window::Width(), Window::Height()});
//   batch.PushClipRect({0, 0, 540, 300});
//   batch.Draw({10, 10, 64, 64}, Color::White(), sprite.texture.get(), sprite.uv);
//   batch.PopClipRect();
//   batch.End();
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/core/Math.h"
#include "engine/scene/RectTransform.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

struct Sprite;

enum class BlendMode {
    Alpha,     // straight alpha over what is there
    Additive,  // glow
    Erase,     // takes the quad's alpha away from the target (the scratch surface's cover)
    Opaque,    // replaces colour and alpha
};

class SpriteBatch {
public:
    SpriteBatch() = default;
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    // Starts drawing into the bound target; `size` is the size in screen pixels that spans it
    // (the window size for the window, the texture size for a render target).
    void Begin(Vec2 size);
    void End();
    bool drawing() const { return drawing_; }

    // `rect`: x, y = its top-left corner in screen pixels. `uv`: u0, v0, u1, v1 (v0 = top).
    void Draw(const Rect& rect, const Color& color, Texture* texture = nullptr, Vec4 uv = {0, 0, 1, 1});
    void Draw(const Sprite& sprite, const Rect& rect, const Color& color = Color::White());
    // Any four corners (rotated or skewed quads): top-left, top-right, bottom-right, bottom-left.
    void DrawQuad(const Vec2 corners[4], const Vec2 uvs[4], const Color& color, Texture* texture = nullptr);

    // Nested clips intersect; quads outside every pixel of the clip are dropped.
    void PushClipRect(const Rect& rect);
    void PopClipRect();
    std::optional<Rect> clipRect() const;
    void SetBlendMode(BlendMode mode);
    BlendMode blendMode() const { return blend_; }

    void Flush();
    // Draw calls since Begin.
    int drawCalls() const { return drawCalls_; }

private:
    struct Vert {
        Vec2 position;
        Vec2 uv;
        uint32_t color;  // RGBA8
    };
    bool Prepare();
    void ApplyState();
    void SwitchTo(Texture* texture);

    bool drawing_ = false;
    Vec2 size_{1.0f};
    std::vector<Vert> vertices_;
    std::vector<Rect> clips_;
    Texture* texture_ = nullptr;
    BlendMode blend_ = BlendMode::Alpha;
    int drawCalls_ = 0;
    std::unique_ptr<Shader> shader_;
    uint32_t vao_ = 0, vbo_ = 0, ebo_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
