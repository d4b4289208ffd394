/*
 * Gathers quads as vertices in memory and sends them to GL in as few draw calls as their order
 * allows. Both Draw overloads end in DrawQuad, which drops quads outside the clip and appends four
 * vertices for the rest. Texture, clip and blend mode are read only when Flush draws, so whatever
 * changes one of them flushes first, while the old value still stands. Flush has Prepare build the
 * GL objects on first need. The batch keeps a plain pointer to the current texture, which must
 * stay alive until its quads are flushed.
 */
#include "engine/render/SpriteBatch.h"

#include "engine/core/Log.h"
#include "engine/render/Atlas.h"
#include "engine/render/Device.h"
#include "engine/render/GL.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kMaxQuads = 8192;  // per draw call; 4 vertices each fit 16-bit indices

const char* kSpriteVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// The vertex colour multiplies the texel, so a white texture yields the plain colour.
const char* kSpriteFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUV) * vColor;
}
)";

uint32_t Pack(const Color& c) {
    auto b = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    // Red takes the lowest byte, so on a little-endian machine the bytes lie in memory as r, g, b,
    // a, the order the colour attribute reads. (1, 0.5, 0, 1) packs to 0xFF0080FF, 0.5 rounding up
    // to 128. Without the clamp a value above 1 would spill into the next channel.
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet get a zero size, not a negative one: x spans 0..100 and 150..200
    // give x0 = 150, x1 = 100 and width 0, which DrawQuad rejects.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

SpriteBatch::~SpriteBatch() {
    if (vao_ && Device::Available() && generation_ == Device::Generation()) {
        glDeleteVertexArrays(1, &vao_);
        const GLuint buffers[] = {vbo_, ebo_};
        glDeleteBuffers(2, buffers);
    }
}

bool SpriteBatch::Prepare() {
    if (!Device::Available()) return false;
    if (vao_ && generation_ == Device::Generation()) return true;
    generation_ = Device::Generation();
    shader_ = Shader::Create("sprite", kSpriteVertex, kSpriteFragment);
    if (!shader_) return false;
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, kMaxQuads * 4 * static_cast<GLsizeiptr>(sizeof(Vert)), nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    // The vertex array remembers the buffer by name, so Flush can give it a new store without
    // setting the attributes again.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vert), reinterpret_cast<void*>(offsetof(Vert, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vert), reinterpret_cast<void*>(offsetof(Vert, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE maps the bytes 0..255 to 0..1 for the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vert), reinterpret_cast<void*>(offsetof(Vert, color)));
    std::vector<uint16_t> indices;
    indices.reserve(kMaxQuads * 6);
    for (int q = 0; q < kMaxQuads; ++q) {
        // The last quad starts at 8191 * 4 = 32764 and ends at vertex 32767, within 16 bits.
        const auto b = static_cast<uint16_t>(q * 4);
        // Two triangles share the diagonal from corner 0 to corner 2: quad 1 gets 4, 5, 6 and 4,
        // 6, 7.
        indices.insert(indices.end(), {b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 2), b,
                                       static_cast<uint16_t>(b + 2), static_cast<uint16_t>(b + 3)});
    }
    glGenBuffers(1, &ebo_);
    // The vertex array records this binding, so it must be bound here; Flush then needs only the
    // vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    return true;
}

void SpriteBatch::Begin(Vec2 size) {
    if (drawing_) {
        Log::Error("SpriteBatch::Begin: already drawing; End the previous batch first");
        End();
    }
    if (size.x <= 0.0f || size.y <= 0.0f) {
        Log::Error("SpriteBatch::Begin: size {}x{} must be positive", size.x, size.y);
        // drawing_ stays false, so draws that follow are refused with a log line. This also keeps
        // zero out of ApplyState's divisions by the size.
        return;
    }
    drawing_ = true;
    size_ = size;
    vertices_.clear();
    clips_.clear();
    texture_ = nullptr;
    blend_ = BlendMode::Alpha;
    drawCalls_ = 0;
}

void SpriteBatch::End() {
    if (!drawing_) return;
    Flush();
    drawing_ = false;
    if (Device::Available()) {
        // Scissor and blending are turned off for whoever draws next; depth test, depth writes and
        // culling stay as ApplyState left them.
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
    }
}

void SpriteBatch::SwitchTo(Texture* texture) {
    // Null is resolved before the comparison, so untextured quads share a batch with those that
    // pass the white texture themselves.
    if (!texture) texture = Texture::White().get();
    if (texture != texture_) {
        Flush();
        texture_ = texture;
    }
}

void SpriteBatch::Draw(const Rect& r, const Color& color, Texture* texture, Vec4 uv) {
    const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    DrawQuad(corners, uvs, color, texture);
}

void SpriteBatch::Draw(const Sprite& sprite, const Rect& rect, const Color& color) {
    Draw(rect, color, sprite.texture.get(), sprite.uv);
}

void SpriteBatch::DrawQuad(const Vec2 corners[4], const Vec2 uvs[4], const Color& color, Texture* texture) {
    if (!drawing_) {
        Log::Error("SpriteBatch: Draw outside Begin/End");
        return;
    }
    if (!clips_.empty()) {
        // Cheap reject; the scissor does the exact clipping.
        const Rect& c = clips_.back();
        // The bounding box of the corners handles rotated quads as well. A quad that only touches
        // the edge is dropped: with a clip ending at y = 300, one starting at 300 is out.
        float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
        for (int i = 1; i < 4; ++i) {
            x0 = std::min(x0, corners[i].x), x1 = std::max(x1, corners[i].x);
            y0 = std::min(y0, corners[i].y), y1 = std::max(y1, corners[i].y);
        }
        if (c.width <= 0 || c.height <= 0 || x1 <= c.x || x0 >= c.x + c.width || y1 <= c.y || y0 >= c.y + c.height)
            return;
    }
    // Comes after the reject, so a hidden quad with another texture does not split the batch.
    SwitchTo(texture);
    // The index buffer covers kMaxQuads quads; a full batch goes out before the next is added.
    if (vertices_.size() >= kMaxQuads * 4) Flush();
    const uint32_t packed = Pack(color);
    for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], uvs[i], packed});
}

void SpriteBatch::PushClipRect(const Rect& rect) {
    Flush();
    // Each entry is already cut by those below it, so the top alone is the effective clip and a
    // pop restores the outer one.
    clips_.push_back(clips_.empty() ? rect : Intersect(clips_.back(), rect));
}

void SpriteBatch::PopClipRect() {
    if (clips_.empty()) {
        Log::Error("SpriteBatch::PopClipRect: no clip rect to pop");
        return;
    }
    Flush();
    clips_.pop_back();
}

std::optional<Rect> SpriteBatch::clipRect() const {
    if (clips_.empty()) return std::nullopt;
    return clips_.back();
}

void SpriteBatch::SetBlendMode(BlendMode mode) {
    if (mode == blend_) return;
    Flush();
    blend_ = mode;
}

void SpriteBatch::ApplyState() {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    switch (blend_) {
    case BlendMode::Alpha:
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage builds up in the target: 0.5 over 0.5 gives
        // 0.5 + 0.5 * 0.5 = 0.75, where GL_SRC_ALPHA would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Additive:
        glEnable(GL_BLEND);
        // The target's alpha is left as it was; only colour is added.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        break;
    case BlendMode::Erase:
        glEnable(GL_BLEND);
        // The quad's colour is ignored: the target's colour and alpha are both scaled by one minus
        // the quad's alpha.
        glBlendFuncSeparate(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Opaque: glDisable(GL_BLEND); break;
    }
    glBlendEquation(GL_FUNC_ADD);
    if (clips_.empty()) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        // Screen pixels (y down) to the target's pixels (GL counts rows from the bottom, except
        // in render targets, which are drawn upside down).
        const Rect& c = clips_.back();
        const float sx = static_cast<float>(Device::TargetWidth()) / size_.x;
        const float sy = static_cast<float>(Device::TargetHeight()) / size_.y;
        // Rounds outwards to whole pixels, so a partly covered pixel is kept. With size 540x960 on
        // a 1080x1920 target, the clip {10, 20, 100, 50} spans x 20..220 and y 40..140; glY is
        // 1920 - 140 = 1780, or 40 when flipped.
        const int x0 = static_cast<int>(std::floor(c.x * sx)), x1 = static_cast<int>(std::ceil((c.x + c.width) * sx));
        const int y0 = static_cast<int>(std::floor(c.y * sy)), y1 = static_cast<int>(std::ceil((c.y + c.height) * sy));
        const int glY = Device::TargetFlipped() ? y0 : Device::TargetHeight() - y1;
        glEnable(GL_SCISSOR_TEST);
        glScissor(x0, glY, std::max(0, x1 - x0), std::max(0, y1 - y0));
    }
}

void SpriteBatch::Flush() {
    if (vertices_.empty()) return;
    if (!Prepare()) {
        // Without a context the quads are dropped, or they would pile up through the frame.
        vertices_.clear();
        return;
    }
    ApplyState();
    // Normally y = 0 maps to the top of the view. A flipped target maps it to the bottom, GL's
    // first row, which matches textures whose first row is the top.
    const Mat4 projection = Device::TargetFlipped() ? glm::ortho(0.0f, size_.x, 0.0f, size_.y, -1.0f, 1.0f)
                                                    : glm::ortho(0.0f, size_.x, size_.y, 0.0f, -1.0f, 1.0f);
    shader_->Use();
    shader_->Set("uProjection", projection);
    shader_->Set("uTexture", 0);
    texture_->Bind(0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // A fresh store of just this batch's size: the driver may still be reading the last one, and
    // software GL keeps every store of a frame until the frame is drawn, so a full-size one per
    // flush would cost the whole buffer each time.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vert)), vertices_.data(),
                 GL_STREAM_DRAW);
    // Six indices for every four vertices: 12 vertices make 18 indices.
    Device::DrawElements(GL_TRIANGLES, static_cast<int>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT);
    glBindVertexArray(0);
    ++drawCalls_;
    vertices_.clear();
}

}  // namespace engine
