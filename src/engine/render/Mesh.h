#pragma once
// Triangle meshes: the built-in shapes of the table (coin cylinder, box, plane, quad) and any
// mesh made from vertex data. Vertex data lives in memory; the GPU copy is made on first draw.
//
// Shapes are centred on the origin. Triangles wind so that their face normal points outwards
// (right-handed cross product), whatever order the generator wrote them in.
//
// Named meshes: "Cylinder" (radius 0.5, height 1, axis Y; the game registers its coin shapes),
// "Box" (1 x 1 x 1), "Sphere" (radius 0.5), "Plane" (1 x 1 in XZ, facing +Y), "Quad" (1 x 1 in XY, facing -Z), plus
// whatever the game registers.
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Vertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec2 uv{0.0f};
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // triangles
};

// A coin: its axis is Y (lying flat on the table). The two faces and the edge band have UVs of
// their own, as rectangles (u0, v0, u1, v1) of one texture: the face disc fills faceUV (the bottom
// face mirrored so it reads right from below), the edge unrolls around the rim across edgeUV.
struct CylinderDef {
    float radius = 0.5f;
    float height = 1.0f;
    int segments = 32;
    Vec4 faceUV{0.0f, 0.0f, 1.0f, 1.0f};
    Vec4 edgeUV{0.0f, 0.0f, 1.0f, 1.0f};
};

// A box whose six faces take their own rectangles (u0, v0, u1, v1) of one texture: the top and
// bottom of a stack of banknotes show a note, its sides the sheets' edges. Each face reads
// right when seen from outside: u grows to the right, v downward.
struct BoxDef {
    Vec3 size{1.0f};
    Vec4 top{0.0f, 0.0f, 1.0f, 1.0f};
    Vec4 bottom{0.0f, 0.0f, 1.0f, 1.0f};
    Vec4 front{0.0f, 0.0f, 1.0f, 1.0f};  // facing -Z, toward the table's player
    Vec4 back{0.0f, 0.0f, 1.0f, 1.0f};
    Vec4 left{0.0f, 0.0f, 1.0f, 1.0f};
    Vec4 right{0.0f, 0.0f, 1.0f, 1.0f};
};

class Mesh {
public:
    static std::shared_ptr<Mesh> Create(MeshData data, std::string name = "");
    static MeshData CylinderData(const CylinderDef& def);
    static MeshData BoxData(const Vec3& size);
    static MeshData BoxData(const BoxDef& def);
    // A sphere about the origin: `rings` bands from pole to pole, `segments` around; u runs
    // around it, v from the top pole (0) to the bottom one (1).
    static MeshData SphereData(float radius, int rings, int segments);
    static MeshData PlaneData(float width, float depth);
    static MeshData QuadData(float width, float height);
    // A flat disc facing +Y at height y: the top of a cylinder, as a shadow caster.
    static MeshData DiscData(float radius, float y, int segments);

    // Shared by name: the built-ins, then what the game registered. Null (and a log line) when unknown.
    static std::shared_ptr<Mesh> Find(const std::string& name);
    static void Register(const std::string& name, std::shared_ptr<Mesh> mesh);

    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::string& name() const { return name_; }
    const MeshData& data() const { return data_; }
    int indexCount() const { return static_cast<int>(data_.indices.size()); }
    // Radius of a sphere about the origin holding every vertex.
    float boundsRadius() const { return boundsRadius_; }

    // A simpler shape drawn in this one's place into the shadow map, when set: a coin's top disc
    // casts the coin's shadow with an eighth of its triangles.
    std::shared_ptr<Mesh> shadowProxy;
    // A simpler shape drawn in this one's place by a camera that sees every one of its instances
    // smaller than `lowDetailBelowPixels` (the bounds' radius on screen, in pixels): small coins
    // with half the facets, where the facets' corners lie well under a pixel from the circle. The
    // whole group switches at once, so each kind stays one draw call.
    std::shared_ptr<Mesh> lowDetail;
    float lowDetailBelowPixels = 0.0f;

    // One draw call for every model matrix given (instanced when more than one). Attribute
    // locations: 0 position, 1 normal, 2 uv, 3..6 the columns of the model matrix.
    void DrawInstanced(const Mat4* models, int count);

private:
    Mesh() = default;
    bool Upload();

    std::string name_;
    MeshData data_;
    float boundsRadius_ = 0.0f;
    uint32_t vao_ = 0, vbo_ = 0, ebo_ = 0, instanceVbo_ = 0;
    int instanceCapacity_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
