// What the renderer builds without a GL context: mesh shapes, atlases, materials, prefab
// fields of the render components, camera projections.
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Window.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace engine;

namespace {

// `r` holds two corners, (x, y) the smallest and (z, w) the largest, not a corner and a size. The
// small slack allows for float rounding.
bool InRect(Vec2 uv, Vec4 r) {
    const float e = 1e-5f;
    return uv.x >= r.x - e && uv.x <= r.z + e && uv.y >= r.y - e && uv.y <= r.w + e;
}

TEST(MeshShapes, CoinFacesAndEdgeUseTheirOwnUvRectangles) {
    const CylinderDef def{.radius = 0.4f, .height = 0.1f, .segments = 24, .faceUV = {0, 0, 1, 0.75f},
                          .edgeUV = {0, 0.8f, 1, 1}};
    const MeshData m = Mesh::CylinderData(def);
    int faces = 0, edges = 0;
    for (const Vertex& v : m.vertices) {
        // Normals on the two round faces point straight up or down, so |y| is 1; on the edge they
        // lie flat and y is 0.
        const bool face = std::abs(std::abs(v.normal.y) - 1.0f) < 1e-5f;
        EXPECT_TRUE(InRect(v.uv, face ? def.faceUV : def.edgeUV)) << v.uv.x << "," << v.uv.y;
        // At most the radius, not equal to it, because the centre of a round face lies at 0.
        EXPECT_LE(glm::length(Vec2(v.position.x, v.position.z)), def.radius + 1e-5f);
        EXPECT_NEAR(std::abs(v.position.y), def.height / 2, 1e-5f);
        (face ? faces : edges)++;
    }
    // A round face has 24 rim vertices and one in the centre, so two faces have 50.
    EXPECT_EQ(faces, 2 * (24 + 1));
    EXPECT_EQ(edges, (24 + 1) * 2);  // a top and a bottom vertex at each angle, the seam's twice (u = 0 and 1)
    // 24 triangles fan out on each round face and the edge has two for each of its 24 segments: 96
    // triangles, 288 indices.
    EXPECT_EQ(m.indices.size(), static_cast<size_t>(3 * (2 * 24 + 2 * 24)));
}

// A stack of banknotes: each face of the box reads its own part of the texture.
TEST(MeshShapes, BoxFacesUseTheirOwnUvRectangles) {
    const BoxDef def{.size = {0.6f, 0.2f, 0.3f}, .top = {0, 0, 0.5f, 0.25f}, .bottom = {0.5f, 0, 1, 0.25f},
                     .front = {0, 0.5f, 0.5f, 0.75f}, .back = {0.5f, 0.5f, 1, 0.75f}, .left = {0, 0.8f, 0.2f, 1},
                     .right = {0.8f, 0.8f, 1, 1}};
    const MeshData m = Mesh::BoxData(def);
    // Six faces with four vertices of their own: a corner cannot be shared, because its normal and
    // uv differ from face to face.
    ASSERT_EQ(m.vertices.size(), 24u);
    for (const Vertex& v : m.vertices) {
        const Vec3 n = v.normal;
        // The front is the -Z side, the one that a camera looking along +Z sees. What is left
        // after the other five tests is +X, the right.
        const Vec4 rect = n.y > 0.5f ? def.top : n.y < -0.5f ? def.bottom : n.z < -0.5f ? def.front
                        : n.z > 0.5f ? def.back : n.x < -0.5f ? def.left : def.right;
        EXPECT_TRUE(InRect(v.uv, rect)) << n.x << "," << n.y << "," << n.z << ": " << v.uv.x << "," << v.uv.y;
        // Half of the width of 0.6: the box is centred on its origin.
        EXPECT_NEAR(std::abs(v.position.x), 0.3f, 1e-5f);
    }
    // Seen from the front, u grows to the right (+X) and v downward (-Y).
    for (const Vertex& v : m.vertices)
        if (v.normal.z < -0.5f && v.position.x > 0 && v.position.y < 0) EXPECT_EQ(v.uv, Vec2(0.5f, 0.75f));
}

// Every triangle of every built-in shape faces outward: the renderer culls the other side.
TEST(MeshShapes, TrianglesWindOutward) {
    const std::pair<const char*, MeshData> shapes[] = {{"cylinder", Mesh::CylinderData({})},
                                                       {"box", Mesh::BoxData({1, 2, 3})},
                                                       {"plane", Mesh::PlaneData(2, 3)},
                                                       {"quad", Mesh::QuadData(2, 1)},
                                                       {"disc", Mesh::DiscData(0.5f, 0.1f, 12)},
                                                       {"sphere", Mesh::SphereData(0.5f, 8, 12)}};
    for (const auto& [name, m] : shapes) {
        ASSERT_EQ(m.indices.size() % 3, 0u) << name;
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            const Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &c = m.vertices[m.indices[i + 2]];
            // The cross product of two edges points to one side of the triangle, and swapping two
            // corners flips it. So its sign against the vertex normal tells whether the winding
            // agrees with the way the surface faces.
            const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
            const Vec3 centroid = (a.position + b.position + c.position) / 3.0f;
            EXPECT_GT(glm::dot(n, a.normal), 0.0f) << name << " triangle " << i / 3;
            if (std::string(name) != "plane" && std::string(name) != "quad") {  // closed shapes: away from the centre
                // These shapes surround the origin, so the centroid itself points outward. For a
                // flat shape through the origin the product would be 0, which is why plane and
                // quad are left out.
                EXPECT_GT(glm::dot(n, centroid), 0.0f) << name << " triangle " << i / 3;
            }
        }
    }
}

TEST(MeshShapes, NamedMeshesAreSharedAndUnknownNamesLogged) {
    EXPECT_EQ(Mesh::Find("Box"), Mesh::Find("Box"));
    // The box has sides of 1, so a corner lies sqrt(3 * 0.5 * 0.5), about 0.866, from the centre.
    EXPECT_NEAR(Mesh::Find("Box")->boundsRadius(), std::sqrt(0.75f), 1e-5f);
    LogCapture logs;
    EXPECT_EQ(Mesh::Find("Teapot"), nullptr);
    EXPECT_TRUE(logs.Contains("Teapot"));
    EXPECT_EQ(Mesh::Create({{Vertex{}}, {0, 1, 2}}, "bad"), nullptr);  // indices past the vertices
}

TEST(AtlasDescription, SpritesGetPixelRectsAndUvs) {
    // The size is what matters here: sprite rectangles are checked against it and divided by it to
    // get uvs.
    auto texture = Texture::Create({.width = 256, .height = 128});
    const auto description = nlohmann::json::parse(R"({
        "texture": "atlas/coins.png",
        "sprites": { "coin_gold": [0, 0, 128, 128], "coin_cash": [128, 64, 64, 64],
                     "too_wide": [200, 0, 100, 10], "fractional": [1.5, 0, 2, 2], "short": [0, 0, 4] },
        "borders": { "coin_gold": [10, 12, 14, 16], "ghost": [1, 1, 1, 1], "coin_cash": [1, -1, 1, 1] } })");
    LogCapture logs;
    auto atlas = Atlas::FromJson(description, "coins", texture);
    ASSERT_TRUE(atlas);
    // The two valid sprites stay and the three bad ones are dropped one by one: "too_wide" ends at
    // 200 + 100 = 300 in a texture 256 wide, "fractional" starts at 1.5, and "short" has three
    // numbers in place of four.
    ASSERT_EQ(atlas->sprites().size(), 2u);
    const Sprite* cash = atlas->Find("coin_cash");
    ASSERT_TRUE(cash);
    EXPECT_EQ(cash->x, 128);
    EXPECT_EQ(cash->height, 64);
    // uv holds two corners. For x 128, y 64 and size 64 in a 256 x 128 texture, u runs from
    // 128/256 = 0.5 to 192/256 = 0.75, and v from 64/128 = 0.5 to 128/128 = 1.
    EXPECT_FLOAT_EQ(cash->uv.x, 0.5f);
    EXPECT_FLOAT_EQ(cash->uv.y, 0.5f);
    EXPECT_FLOAT_EQ(cash->uv.z, 0.75f);
    EXPECT_FLOAT_EQ(cash->uv.w, 1.0f);
    EXPECT_EQ(cash->texture, texture);
    EXPECT_EQ(cash->border, Vec4(0));  // its border entry was malformed
    EXPECT_EQ(atlas->Find("coin_gold")->border, Vec4(10, 12, 14, 16));
    // "ghost" has a border but no sprite of that name, which is logged and does not stop the load.
    EXPECT_TRUE(logs.Contains("ghost"));
    EXPECT_EQ(atlas->Find("missing"), nullptr);
    EXPECT_TRUE(logs.Contains("too_wide"));
    EXPECT_TRUE(logs.Contains("fractional"));
    EXPECT_TRUE(logs.Contains("short"));
}

// An atlas as the asset generator ships it: a PNG and its description under the assets folder.
TEST(AtlasDescription, LoadsThePictureAndItsSpritesFromTheAssets) {
    // The process id keeps test processes that run side by side out of each other's folder.
    const auto root = std::filesystem::temp_directory_path() / ("render_assets_" + std::to_string(::getpid()));
    Image picture{4, 2, std::vector<uint8_t>(4 * 2 * 4, 0)};
    // Four bytes to a texel and four texels to a row, so texel x of row 1 starts at byte (4 + x) *
    // 4, that is 16, 20, 24 and 28; + 2 is blue and + 3 alpha.
    for (int x = 0; x < 4; ++x) picture.rgba[(4 + x) * 4 + 2] = picture.rgba[(4 + x) * 4 + 3] = 255;  // row 1 blue
    picture.rgba[0] = picture.rgba[3] = 255;  // texel (0,0) red
    // Must come before the JSON file: nothing else here makes the "atlas" folder, and an ofstream
    // does not create one.
    ASSERT_TRUE(Screenshot::WritePng(picture, root / "atlas" / "tiny.png"));
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the load reads it.
    std::ofstream(root / "atlas" / "tiny.json") << R"({"texture": "atlas/tiny.png", "sprites": {"row1": [0, 1, 4, 1]}})";
    const auto savedRoots = Resources::Roots();
    Resources::SetRoots({root});
    // Emptied so that the load reads these files and not something another test left in a cache.
    Atlas::ClearCache();
    Texture::ClearCache();

    auto atlas = Atlas::Load("atlas/tiny.json");
    // The roots are global; they go back, and the folder goes away, before the first assertion
    // about the atlas can end the test.
    Resources::SetRoots(savedRoots);
    std::filesystem::remove_all(root);
    ASSERT_TRUE(atlas);
    const auto& texture = atlas->texture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->pixels(), picture.rgba);  // top row first, as the picture is
    const Sprite* row = atlas->Find("row1");
    ASSERT_TRUE(row);
    // Row 1 of 2, so v runs from 1/2 to 2/2.
    EXPECT_FLOAT_EQ(row->uv.y, 0.5f);
    EXPECT_FLOAT_EQ(row->uv.w, 1.0f);
    // The files are gone by now, so the same atlas can come only from the cache.
    EXPECT_EQ(Atlas::Load("atlas/tiny.json"), atlas);  // cached
    Atlas::ClearCache();
    Texture::ClearCache();
}

TEST(AtlasDescription, MissingOrMalformedFilesGiveNullAndALogLine) {
    LogCapture logs;
    EXPECT_EQ(Atlas::Load("atlas/no_such_atlas.json"), nullptr);
    EXPECT_TRUE(logs.Contains("no_such_atlas"));
    // One description lacks the sprites and the next the texture; both parts are required, and the
    // name passed in is what the log line is searched for.
    EXPECT_EQ(Atlas::FromJson(nlohmann::json::parse(R"({"texture": "x.png"})"), "nosprites"), nullptr);
    EXPECT_EQ(Atlas::FromJson(nlohmann::json::parse(R"({"sprites": {}})"), "notexture"), nullptr);
    EXPECT_TRUE(logs.Contains("nosprites"));
    EXPECT_TRUE(logs.Contains("notexture"));
    EXPECT_EQ(Texture::Decode({'n', 'o', 't', 'p', 'n', 'g'}, "garbage.png"), nullptr);
    EXPECT_TRUE(logs.Contains("garbage.png"));
}

// Scene and material registry are global, so both are emptied before a test. Registering the
// component types is what lets a prefab's "type" strings turn into components.
class RenderComponents : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::Reset();
        Material::ClearRegistry();
        RegisterRenderComponents();
    }
    void TearDown() override { Scene::Reset(); }
};

TEST_F(RenderComponents, PrefabFieldsLoadAndSaveRoundTrip) {
    auto gold = Material::Create(Color(1, 0.8f, 0.2f));
    Material::Register("CoinGold", gold);
    const auto tree = nlohmann::json::parse(R"({
        "name": "Root", "children": [
          { "name": "Cam", "components": [ { "type": "Camera", "fieldOfView": 45, "nearClip": 0.5, "farClip": 50,
                                             "backgroundColor": "#102030", "clearFlags": "DepthOnly", "depth": 2 } ] },
          { "name": "Sun", "components": [ { "type": "Light", "intensity": 0.5, "shadows": false } ] },
          { "name": "A", "components": [ { "type": "MeshRenderer", "mesh": "Cylinder", "material": "CoinGold" } ] },
          { "name": "B", "components": [ { "type": "MeshRenderer", "mesh": "Box",
                                           "material": { "color": "#FF0000", "lit": false }, "castShadows": false } ] },
          { "name": "C", "components": [ { "type": "MeshRenderer", "mesh": "Box",
                                           "material": { "color": "#FF0000", "lit": false } } ] } ] })");
    GameObject* root = Prefab::FromJson(tree);
    ASSERT_TRUE(root);
    auto* cam = root->Find("Cam")->GetComponent<Camera>();
    ASSERT_TRUE(cam);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 45);
    EXPECT_EQ(cam->clearFlags, CameraClear::DepthOnly);
    EXPECT_EQ(cam->depth, 2);
    // The green byte of "#102030" is 0x20 = 32, and 32 / 255 is about 0.125.
    EXPECT_NEAR(cam->backgroundColor.g, 0x20 / 255.0f, 1e-6f);
    EXPECT_FALSE(root->Find("Sun")->GetComponent<Light>()->shadows);

    auto* a = root->Find("A")->GetComponent<MeshRenderer>();
    auto* b = root->Find("B")->GetComponent<MeshRenderer>();
    auto* c = root->Find("C")->GetComponent<MeshRenderer>();
    // Compares pointers: the name must lead to the registered material itself, not to an equal
    // copy.
    EXPECT_EQ(a->material, gold);
    EXPECT_EQ(a->mesh, Mesh::Find("Cylinder"));
    EXPECT_FALSE(b->castShadows);
    EXPECT_FALSE(b->material->lit);
    EXPECT_EQ(b->material, c->material);  // equal inline materials share one, so they draw together

    // Saved fields build the same components again.
    const nlohmann::json saved = Prefab::ToJson(*root);
    // Builds a second tree next to the first, so what is checked below was read from the saved
    // JSON.
    GameObject* copy = Prefab::FromJson(saved);
    ASSERT_TRUE(copy);
    auto* cam2 = copy->Find("Cam")->GetComponent<Camera>();
    EXPECT_FLOAT_EQ(cam2->farClip, 50);
    EXPECT_EQ(cam2->clearFlags, CameraClear::DepthOnly);
    // The same object again, so the material was saved in a form that leads back to the registered
    // one.
    EXPECT_EQ(copy->Find("A")->GetComponent<MeshRenderer>()->material, gold);
    // "#FF0000" gives no alpha, which is read as 1.
    EXPECT_EQ(copy->Find("B")->GetComponent<MeshRenderer>()->material->color, Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(copy->Find("Sun")->GetComponent<Light>()->intensity, 0.5f);
}

TEST_F(RenderComponents, CopiesShareMaterialsUntilTheyTakeAnInstance) {
    auto shared = Material::Create(Color(1, 1, 0));
    GameObject* original = GameObject::Create("Coin");
    auto* r = original->AddComponent<MeshRenderer>(Mesh::Find("Cylinder"), shared);
    // Gives this renderer a material of its own before the color is written; a write through the
    // shared pointer would recolor everything else that uses it.
    r->MaterialInstance().color = Color(1, 0, 0);
    EXPECT_NE(r->material, shared);
    EXPECT_EQ(shared->color, Color(1, 1, 0));

    GameObject* copy = GameObject::Instantiate(*original);
    auto* c = copy->GetComponent<MeshRenderer>();
    EXPECT_EQ(c->material, r->material);  // still drawn with the original
    // The copy came with the original's instance. It must take one of its own here, or the
    // original would turn blue too.
    c->MaterialInstance().color = Color(0, 0, 1);
    EXPECT_EQ(r->material->color, Color(1, 0, 0));
    EXPECT_EQ(c->material->color, Color(0, 0, 1));
    // The list holds both renderers, and DestroyImmediate takes the copy's out at once, not at the
    // end of a frame.
    EXPECT_EQ(MeshRenderer::Enabled().size(), 2u);
    GameObject::DestroyImmediate(copy);
    EXPECT_EQ(MeshRenderer::Enabled().size(), 1u);
}

TEST_F(RenderComponents, BadFieldsAreLoggedAndKeepTheirDefaults) {
    const auto tree = nlohmann::json::parse(R"({ "name": "X", "components": [
        { "type": "Camera", "fieldOfView": "wide", "nearClip": 5, "farClip": 1, "clearFlags": "Sky" },
        { "type": "MeshRenderer", "mesh": "Teapot", "material": "NoSuchMaterial" } ] })");
    LogCapture logs;
    GameObject* o = Prefab::FromJson(tree);
    ASSERT_TRUE(o);
    auto* cam = o->GetComponent<Camera>();
    // "wide" is not a number, so the default of 60 stays.
    EXPECT_FLOAT_EQ(cam->fieldOfView, 60);
    // The prefab asks for near 5 and far 1, which would turn the view range inside out. The test
    // demands the right order without fixing the values.
    EXPECT_LT(cam->nearClip, cam->farClip);
    EXPECT_EQ(cam->clearFlags, CameraClear::SolidColor);
    auto* r = o->GetComponent<MeshRenderer>();
    EXPECT_EQ(r->mesh, nullptr);
    ASSERT_TRUE(r->material);  // plain white stands in
    for (const char* text : {"fieldOfView", "near", "Sky", "Teapot", "NoSuchMaterial"})
        EXPECT_TRUE(logs.Contains(text)) << text;
}

TEST_F(RenderComponents, ScreenPointsAndRaysAgree) {
    // Screen points are in these virtual units, so the middle of the screen is (270, 480).
    Window::SetVirtualSize(540, 960);
    GameObject* o = GameObject::Create("Cam");
    o->transform().localPosition = {1, 8, -6};
    // Turned about two axes, so a mix-up of axes or signs cannot cancel out as it might in a
    // straight view.
    o->transform().SetLocalEulerAngles({50, 10, 0});
    auto* cam = o->AddComponent<Camera>();

    const Ray centre = cam->ScreenPointToRay({270, 480});
    // Two unit vectors have a dot product of 1 when they point the same way, so the ray through
    // the middle must run along the camera's forward axis.
    EXPECT_NEAR(glm::dot(centre.direction, o->transform().forward()), 1.0f, 1e-4f);
    for (const Vec3 p : {Vec3(0, 0, 0), Vec3(2, 0.5f, 3), Vec3(-2, 0, 1)}) {
        const Vec3 screen = cam->WorldToScreenPoint(p);
        const Ray ray = cam->ScreenPointToRay({screen.x, screen.y});
        const Vec3 toPoint = p - ray.origin;
        // How far along the ray the point lies. Taking that part away leaves the offset from the
        // ray, which must be close to 0 if the two conversions undo each other. This relies on
        // `direction` having length 1.
        const float along = glm::dot(toPoint, ray.direction);
        EXPECT_LT(glm::length(toPoint - ray.direction * along), 1e-3f) << p.x << "," << p.y << "," << p.z;
        // Screen z is the depth along the camera's forward axis, not the straight distance to the
        // point.
        EXPECT_NEAR(screen.z, glm::dot(p - o->transform().position(), o->transform().forward()), 1e-3f);
    }
    // Screen right is world right for a camera looking along +Z; screen y grows downward.
    o->transform().localRotation = Quat(1, 0, 0, 0);
    // Ten units back from the origin, so both points below are in front of the camera, one unit
    // off its axis.
    o->transform().localPosition = {0, 0, -10};
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 0}).x, 270);
    EXPECT_LT(cam->WorldToScreenPoint({0, 1, 0}).y, 480);
}

}  // namespace
