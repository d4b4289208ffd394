/*
 * Uploads a vertex list to one shared buffer and draws it at once. Both Draw overloads end in the
 * same path: Prepare makes the vertex array when the device generation is new, then the data is
 * sent and drawn. The program, textures and blending must already be current, since nothing here
 * sets them.
 */
#include "engine/render/PaintStream.h"

#include "engine/render/Device.h"
#include "engine/render/GL.h"

#include <cstddef>

namespace engine {
namespace {

struct StreamBuffers {
    uint32_t generation = 0;
    GLuint vao = 0, vbo = 0;
    std::vector<PaintVertex> scratch;  // reused for position-only draws
};

StreamBuffers& Buffers() {
    static StreamBuffers buffers;
    return buffers;
}

bool Prepare() {
    if (!Device::Available()) return false;
    StreamBuffers& b = Buffers();
    // Buffer names mean nothing outside the generation that made them, so a new generation makes
    // fresh ones.
    if (b.vao && b.generation == Device::Generation()) return true;
    b.generation = Device::Generation();
    glGenVertexArrays(1, &b.vao);
    glBindVertexArray(b.vao);
    glGenBuffers(1, &b.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(PaintVertex),
                          reinterpret_cast<void*>(offsetof(PaintVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(PaintVertex), reinterpret_cast<void*>(offsetof(PaintVertex, uv)));
    glBindVertexArray(0);
    return true;
}

}  // namespace

bool PaintStream::Draw(uint32_t mode, const std::vector<PaintVertex>& vertices) {
    // An empty list counts as drawn, even with no device.
    if (vertices.empty()) return true;
    if (!Prepare()) return false;
    StreamBuffers& b = Buffers();
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PaintVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    Device::DrawArrays(mode, 0, static_cast<int>(vertices.size()));
    glBindVertexArray(0);
    return true;
}

bool PaintStream::Draw(uint32_t mode, const std::vector<Vec2>& positions) {
    // The shared scratch list keeps its capacity between calls, so repeated strokes seldom
    // allocate.
    std::vector<PaintVertex>& v = Buffers().scratch;
    v.clear();
    for (Vec2 p : positions) v.push_back({p, Vec2(0.0f)});
    return Draw(mode, v);
}

}  // namespace engine
