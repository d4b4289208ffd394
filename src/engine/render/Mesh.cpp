/*
 * Builds triangle meshes in plain memory, shares them by name and draws them instanced through
 * OpenGL. The shape generators return a MeshData, which Create checks, measures and moves into a
 * Mesh; Find makes the built-in shapes that way on first request and keeps them in one map with
 * what Register adds. Nothing touches the GPU until DrawInstanced calls Upload, which builds the
 * buffers and remakes them when the device's generation has changed. For that reason the vertex
 * data stays in memory for the life of the mesh.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/render/Device.h"
#include "engine/render/GL.h"

#include <cmath>
#include <cstddef>
#include <map>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Adds a triangle wound so that its face normal agrees with the vertices' normal.
void AddTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
    // The three vertices must already be in `m`, with their normals set. From a cap's centre, two
    // neighbouring ring points at growing angles give a cross product along -Y: the top cap (+Y)
    // gets b and c swapped, the bottom one keeps its order. A triangle without area gives 0 and is
    // left as written.
    const Vec3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
    const Vec3 n = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
    if (glm::dot(glm::cross(pb - pa, pc - pa), n) < 0.0f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// A quad of four vertices given in ring order.
void AddQuad(MeshData& m, const Vertex& v0, const Vertex& v1, const Vertex& v2, const Vertex& v3) {
    // Taken before the insert, so that it is the index of v0. The ring is cut along the diagonal
    // v0-v2, which both triangles share.
    const auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {v0, v1, v2, v3});
    AddTriangle(m, base, base + 1, base + 2);
    AddTriangle(m, base, base + 2, base + 3);
}

// Maps u and v in 0..1 onto a rectangle (u0, v0, u1, v1): in (0.5, 0, 1, 0.5) the middle (0.5,
// 0.5) becomes (0.75, 0.25).
Vec2 InRect(const Vec4& rect, float u, float v) { return {rect.x + (rect.z - rect.x) * u, rect.y + (rect.w - rect.y) * v}; }

// The map is made on first use. It holds a strong reference to its meshes, so they outlive their
// last renderer; an entry can be replaced but is not erased.
std::map<std::string, std::shared_ptr<Mesh>>& Named() {
    static std::map<std::string, std::shared_ptr<Mesh>> named;
    return named;
}

}  // namespace

// Caps and rim have vertices of their own, since a corner needs a different normal and texture
// rectangle in each. With n segments that is 4n + 4 vertices and 4n triangles: 132 and 128 for the
// default 32.
MeshData Mesh::CylinderData(const CylinderDef& def) {
    MeshData m;
    // Fewer than three segments would enclose no area.
    const int n = std::max(def.segments, 3);
    const float h = def.height * 0.5f;
    for (int side = 0; side < 2; ++side) {  // 0 = top (+Y), 1 = bottom
        const float y = side == 0 ? h : -h;
        const Vec3 normal(0.0f, side == 0 ? 1.0f : -1.0f, 0.0f);
        const auto center = static_cast<uint32_t>(m.vertices.size());
        m.vertices.push_back({{0.0f, y, 0.0f}, normal, InRect(def.faceUV, 0.5f, 0.5f)});
        for (int i = 0; i < n; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
            const float c = std::cos(a), s = std::sin(a);
            // Seen from above, +X is right and +Z is up the picture; from below the picture is mirrored.
            const float u = side == 0 ? 0.5f + 0.5f * c : 0.5f - 0.5f * c;
            m.vertices.push_back({{def.radius * c, y, def.radius * s}, normal, InRect(def.faceUV, u, 0.5f - 0.5f * s)});
        }
        // The modulo joins the last ring vertex to the first. A cap can share that vertex because
        // its picture runs on across the joint, unlike the rim's u.
        for (int i = 0; i < n; ++i)
            AddTriangle(m, center, center + 1 + i, center + 1 + (i + 1) % n);
    }
    // The rim: a column of two vertices (top, bottom) at each of the n + 1 angles (the last
    // repeats the first with u = 1), each shared by the two facets beside it: its normal points
    // straight out there for both, so the rim shades smooth with half the vertices to transform.
    const auto rim = static_cast<uint32_t>(m.vertices.size());
    for (int i = 0; i <= n; ++i) {
        // i % n gives the closing column the very angle of the first, so the two coincide to the
        // last bit and no crack opens at the seam; only u differs.
        const float a = 2.0f * kPi * static_cast<float>(i % n) / static_cast<float>(n);
        const Vec3 out(std::cos(a), 0.0f, std::sin(a));
        const float u = static_cast<float>(i) / static_cast<float>(n);
        m.vertices.push_back({out * def.radius + Vec3(0, h, 0), out, InRect(def.edgeUV, u, 0.0f)});
        m.vertices.push_back({out * def.radius - Vec3(0, h, 0), out, InRect(def.edgeUV, u, 1.0f)});
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(n); ++i) {
        // Columns are two vertices apart. With n = 32 the last facet, i = 31, reaches rim + 64 and
        // rim + 65, the last two of the 66 rim vertices.
        const uint32_t top0 = rim + 2 * i, bottom0 = top0 + 1, top1 = top0 + 2, bottom1 = top0 + 3;
        AddTriangle(m, top0, top1, bottom1);
        AddTriangle(m, top0, bottom1, bottom0);
    }
    return m;
}

MeshData Mesh::BoxData(const Vec3& size) { return BoxData(BoxDef{.size = size}); }

MeshData Mesh::BoxData(const BoxDef& def) {
    MeshData m;
    const Vec3 e = def.size * 0.5f;
    // Each face: its normal, two axes across it (u grows along `right`, v grows down `up`) and
    // its rectangle of the texture.
    struct Face {
        Vec3 normal, right, up;
        Vec4 uv;
    };
    const Face faces[] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}, def.right}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, def.left},
                          {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, def.top},     {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}, def.bottom},
                          {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, def.back},   {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}, def.front}};
    for (const Face& f : faces) {
        // `sr` and `su` are -1 or 1, so the sum is a corner of a cube from -1 to 1, which the half
        // size then scales. For a box of (2, 1, 1) the front face's corner(-1, 1) is (-1, 1, -1) *
        // (1, 0.5, 0.5) = (-1, 0.5, -0.5), with the rectangle's (u0, v0).
        auto corner = [&](float sr, float su) {
            const Vec3 p = (f.normal + f.right * sr + f.up * su) * e;
            return Vertex{p, f.normal, InRect(f.uv, 0.5f + 0.5f * sr, 0.5f - 0.5f * su)};
        };
        AddQuad(m, corner(-1, 1), corner(1, 1), corner(1, -1), corner(-1, -1));
    }
    return m;
}

// A grid of (rings + 1) x (segments + 1) vertices. The last column repeats the first with u = 1
// and each pole is repeated for every column, so the texture wraps without running backwards over
// one facet. 12 rings by 24 segments make 325 vertices and 528 triangles.
MeshData Mesh::SphereData(float radius, int rings, int segments) {
    MeshData m;
    const int nr = std::max(rings, 2), ns = std::max(segments, 3);
    for (int r = 0; r <= nr; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(nr), polar = kPi * v;
        for (int i = 0; i <= ns; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(ns), a = 2.0f * kPi * u;
            const Vec3 n(std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a));
            m.vertices.push_back({n * radius, n, {u, v}});
        }
    }
    const auto at = [ns](int r, int i) { return static_cast<uint32_t>(r * (ns + 1) + i); };
    // Quads between rings; at the poles one triangle of each collapses, so it is left out.
    for (int r = 0; r < nr; ++r)
        for (int i = 0; i < ns; ++i) {
            // Row 0 is all one point, which flattens the first triangle there; row nr is too,
            // which flattens the second one in the last band.
            if (r > 0) AddTriangle(m, at(r, i), at(r + 1, i), at(r, i + 1));
            if (r < nr - 1) AddTriangle(m, at(r, i + 1), at(r + 1, i), at(r + 1, i + 1));
        }
    return m;
}

MeshData Mesh::PlaneData(float width, float depth) {
    MeshData m;
    const float x = width * 0.5f, z = depth * 0.5f;
    const Vec3 up(0, 1, 0);
    // The top of the picture lies at the far (+Z) edge.
    AddQuad(m, {{-x, 0, z}, up, {0, 0}}, {{x, 0, z}, up, {1, 0}}, {{x, 0, -z}, up, {1, 1}}, {{-x, 0, -z}, up, {0, 1}});
    return m;
}

MeshData Mesh::QuadData(float width, float height) {
    MeshData m;
    const float x = width * 0.5f, y = height * 0.5f;
    const Vec3 n(0, 0, -1);
    AddQuad(m, {{-x, y, 0}, n, {0, 0}}, {{x, y, 0}, n, {1, 0}}, {{x, -y, 0}, n, {1, 1}}, {{-x, -y, 0}, n, {0, 1}});
    return m;
}

// Laid out as the top cap of CylinderData, centre first and then the ring, but its picture fills
// the whole texture instead of a given rectangle.
MeshData Mesh::DiscData(float radius, float y, int segments) {
    MeshData m;
    const int n = std::max(segments, 3);
    const Vec3 up(0.0f, 1.0f, 0.0f);
    m.vertices.push_back({{0.0f, y, 0.0f}, up, {0.5f, 0.5f}});
    for (int i = 0; i < n; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
        m.vertices.push_back({{radius * std::cos(a), y, radius * std::sin(a)}, up,
                              {0.5f + 0.5f * std::cos(a), 0.5f - 0.5f * std::sin(a)}});
    }
    for (int i = 0; i < n; ++i) AddTriangle(m, 0, 1 + i, 1 + (i + 1) % n);
    return m;
}

// Returns null, with a log line, for data that cannot be drawn: no indices, a count that is not a
// multiple of three, or an index past the vertices, which would have the GPU read outside the
// buffer. Callers must check the result.
std::shared_ptr<Mesh> Mesh::Create(MeshData data, std::string name) {
    if (data.indices.empty() || data.indices.size() % 3 != 0) {
        Log::Error("Mesh::Create '{}': {} indices is not a list of triangles", name, data.indices.size());
        return nullptr;
    }
    for (uint32_t i : data.indices)
        if (i >= data.vertices.size()) {
            Log::Error("Mesh::Create '{}': index {} past the {} vertices", name, i, data.vertices.size());
            return nullptr;
        }
    // The constructor is private, out of reach of std::make_shared.
    std::shared_ptr<Mesh> mesh(new Mesh());
    // Measured before `data` is moved away. The distance is from the origin, not from the shape's
    // middle: the unit box gives about 0.866, and a shape lying off the origin gets a larger
    // sphere.
    for (const Vertex& v : data.vertices) mesh->boundsRadius_ = std::max(mesh->boundsRadius_, glm::length(v.position));
    mesh->data_ = std::move(data);
    mesh->name_ = std::move(name);
    return mesh;
}

// The map is searched first, so a mesh registered under a built-in's name takes its place. An
// unknown name is not remembered: each request for it logs again.
std::shared_ptr<Mesh> Mesh::Find(const std::string& name) {
    auto& named = Named();
    if (auto it = named.find(name); it != named.end()) return it->second;
    std::shared_ptr<Mesh> builtIn;
    if (name == "Cylinder") builtIn = Create(CylinderData({}), name);
    else if (name == "Box") builtIn = Create(BoxData(Vec3(1.0f)), name);
    else if (name == "Sphere") builtIn = Create(SphereData(0.5f, 12, 24), name);
    else if (name == "Plane") builtIn = Create(PlaneData(1.0f, 1.0f), name);
    else if (name == "Quad") builtIn = Create(QuadData(1.0f, 1.0f), name);
    if (!builtIn) {
        Log::Error("Mesh::Find: no mesh named '{}' (built-ins: Cylinder, Box, Sphere, Plane, Quad)", name);
        return nullptr;
    }
    named[name] = builtIn;
    return builtIn;
}

void Mesh::Register(const std::string& name, std::shared_ptr<Mesh> mesh) {
    if (!mesh) {
        Log::Error("Mesh::Register '{}': null mesh", name);
        return;
    }
    // A mesh keeps the name it already has, even when registered under another one;
    // MeshRenderer::Save writes the mesh's own name, not the key used here. This must come before
    // the move below, which empties `mesh`.
    if (mesh->name_.empty()) mesh->name_ = name;
    Named()[name] = std::move(mesh);
}

Mesh::~Mesh() {
    // Handles belong to the context they were made in. After a change of generation the same
    // numbers may name other objects, so they are dropped without a delete.
    if (vao_ && Device::Available() && generation_ == Device::Generation()) {
        glDeleteVertexArrays(1, &vao_);
        const GLuint buffers[] = {vbo_, ebo_, instanceVbo_};
        glDeleteBuffers(3, buffers);
    }
}

// Returns true when the buffers are ready for the current context, and does the work once per
// generation. Handles of an earlier generation are simply overwritten.
bool Mesh::Upload() {
    if (!Device::Available()) return false;
    if (vao_ && generation_ == Device::Generation()) return true;
    generation_ = Device::Generation();
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.vertices.size() * sizeof(Vertex)),
                 data_.vertices.data(), GL_STATIC_DRAW);
    // glVertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER at the time of the call,
    // so these three must run while vbo_ is bound, and the matrix columns below after instanceVbo_
    // is.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glGenBuffers(1, &ebo_);
    // The vertex array remembers this binding, so it has to be made while vao_ is bound; drawing
    // then needs only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.indices.size() * sizeof(uint32_t)),
                 data_.indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &instanceVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Counted in matrices, not bytes. It is set again here because a remade buffer starts small,
    // whatever the old one had grown to.
    instanceCapacity_ = 64;
    glBufferData(GL_ARRAY_BUFFER, instanceCapacity_ * static_cast<GLsizeiptr>(sizeof(Mat4)), nullptr, GL_STREAM_DRAW);
    // An attribute holds at most four floats, so a matrix takes four locations: column 2 is
    // location 5, at byte 32. Divisor 1 moves on once per instance instead of once per vertex.
    for (int column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(3 + column);
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                              reinterpret_cast<void*>(sizeof(Vec4) * column));
        glVertexAttribDivisor(3 + column, 1);
    }
    glBindVertexArray(0);
    return true;
}

// `models` must point at `count` matrices in a row. Without a device, or with nothing to draw, the
// call does nothing.
void Mesh::DrawInstanced(const Mat4* models, int count) {
    if (count <= 0 || !Upload()) return;
    glBindVertexArray(vao_);
    // The array buffer binding is not part of the vertex array's state, so the uploads below need
    // it made here.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const auto bytes = static_cast<GLsizeiptr>(count) * static_cast<GLsizeiptr>(sizeof(Mat4));
    // Doubling keeps regrowth rare: 200 instances take 64 to 128 to 256. The buffer does not
    // shrink afterwards.
    if (count > instanceCapacity_) {
        while (instanceCapacity_ < count) instanceCapacity_ *= 2;
        glBufferData(GL_ARRAY_BUFFER, instanceCapacity_ * static_cast<GLsizeiptr>(sizeof(Mat4)), nullptr, GL_STREAM_DRAW);
    } else {
        // Orphan the old contents: the previous draw may still read them.
        glBufferData(GL_ARRAY_BUFFER, instanceCapacity_ * static_cast<GLsizeiptr>(sizeof(Mat4)), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, models);
    Device::DrawElements(GL_TRIANGLES, indexCount(), GL_UNSIGNED_INT, count);
    glBindVertexArray(0);
}

}  // namespace engine
