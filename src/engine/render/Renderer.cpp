#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Device.h"
#include "engine/render/GL.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MultisampleTarget.h"
#include "engine/render/EdgeFilter.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>

// Sections: shaders | state | batching | shadow pass | camera pass | frame | overlays

namespace engine {
namespace {

// ---------------------------------------------------------------------------------------------
// Shaders
// ---------------------------------------------------------------------------------------------

// What every mesh shader reads: the mesh's vertex and the instance's model matrix (a column an input).
const char* kMeshInputs = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
)";

// The light of the scene, for the lit shaders of either stage.
const char* kLightModel = R"(
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec4 uSurface;  // x: specular strength, y: shininess, z: metallic, w: rim

// What one point of a surface takes from the light: `ambient` and `direct` multiply the surface's
// colour, `highlight` lies on top; a shadow dims `direct` and `highlight`, and `edgeOn` is how
// opaque a see-through surface's rim turns.
struct Lighting {
    vec3 ambient;
    vec3 direct;
    vec3 highlight;
    float edgeOn;
};

// One key light, a hemisphere ambient (brighter from above), a Blinn-Phong highlight, and for
// metal a reflection of the room: a warm bright ceiling over a dark floor. `tint` colours the
// highlight of metal.
Lighting LightAt(vec3 n, vec3 toEye, vec3 tint) {
    Lighting l;
    float facing = dot(n, uToLight);
    l.ambient = uAmbient * (0.75 + 0.25 * n.y);
    l.direct = uLightColor * max(facing, 0.0);
    l.highlight = vec3(0.0);
    float metallic = uSurface.z;
    if (metallic > 0.0) {
        vec3 r = reflect(-toEye, n);
        vec3 room = mix(uAmbient * 0.45, uLightColor * 1.25, smoothstep(-0.1, 0.85, r.y));
        l.ambient = mix(l.ambient, room * 0.55, metallic);
        l.direct = mix(l.direct, room * 0.45, metallic);
    }
    if (uSurface.x > 0.0 && facing > 0.0) {
        float highlight = pow(max(dot(n, normalize(uToLight + toEye)), 0.0), uSurface.y);
        l.highlight = uLightColor * mix(vec3(1.0), tint, metallic) * (uSurface.x * highlight);
    }
    if (facing <= 0.0) {  // turned away from the light: no shadow can fall here
        l.ambient += l.direct;
        l.direct = vec3(0.0);
    }
    l.edgeOn = 0.0;
    if (uSurface.w > 0.0) {
        l.edgeOn = pow(1.0 - abs(dot(n, toEye)), 3.0) * uSurface.w;
        l.ambient = mix(l.ambient, uAmbient + uLightColor, l.edgeOn * 0.5);
        l.direct *= 1.0 - l.edgeOn * 0.5;
        l.highlight *= 1.0 - l.edgeOn * 0.5;
    }
    return l;
}
)";

// The fragment stage's shadow: 1 in full light, 1 - strength in full shadow.
const char* kShadowRead = R"(
precision highp sampler2DShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;  // the filter's reach in shadow-map UV
in vec4 vShadow;

// Each filtered read compares the four nearest texels; on a GPU two of them, half the softness
// apart on a diagonal, soften the edge further. ONE_SHADOW_READ (a software renderer, which pays
// for every read, with a small map whose texels are already soft): one.
float ShadowLight() {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#ifdef ONE_SHADOW_READ
    float unshadowed = texture(uShadowMap, p);
#else
    float unshadowed = 0.5 * (texture(uShadowMap, vec3(p.xy - 0.5 * uShadowTexel, p.z)) +
                              texture(uShadowMap, vec3(p.xy + 0.5 * uShadowTexel, p.z)));
#endif
    return 1.0 - uShadowStrength * (1.0 - unshadowed);
}
)";

// Lit at the vertices: the light is worked out per vertex and the fragment stage only multiplies
// the texture by it, which is what keeps a software renderer's lit frame near its flat one. Small
// or flat surfaces (coins, the board, boxes) look the same as lit per pixel. SHADOWED: the
// fragment stage reads the shadow map.
const char* kVertexLitVertex = R"(
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec4 uUVTransform;  // xy: scale, zw: offset
uniform vec4 uColor;
out vec2 vUV;
out vec4 vAmbient;  // rgb: the light no shadow takes away; a: the rim's opacity
out vec3 vHighlight;
#ifdef SHADOWED
out vec3 vDirect;
out vec4 vShadow;
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // mat3(model) rather than its inverse transpose: exact for rotations with uniform scale (coins)
    // and for the axis-aligned normals of boxes, planes and quads under any scale.
    Lighting l = LightAt(normalize(mat3(model) * aNormal), normalize(uCameraPosition - world.xyz), uColor.rgb);
#ifdef SHADOWED
    vAmbient = vec4(l.ambient, l.edgeOn);
    vDirect = l.direct;
    vShadow = uLightViewProjection * world;
#else
    vAmbient = vec4(l.ambient + l.direct, l.edgeOn);
#endif
    vHighlight = l.highlight;
    vUV = aUV * uUVTransform.xy + uUVTransform.zw;
    gl_Position = uViewProjection * world;
}
)";

const char* kVertexLitFragment = R"(
uniform sampler2D uMainTex;
uniform vec4 uColor;
in vec2 vUV;
in vec4 vAmbient;
in vec3 vHighlight;
#ifdef SHADOWED
in vec3 vDirect;
#endif
out vec4 fragColor;
void main() {
    vec4 base = texture(uMainTex, vUV) * uColor;
#ifdef SHADOWED
    float light = ShadowLight();
    vec3 color = base.rgb * (vAmbient.rgb + vDirect * light) + vHighlight * light;
#else
    vec3 color = base.rgb * vAmbient.rgb + vHighlight;
#endif
    fragColor = vec4(color, mix(base.a, 1.0, vAmbient.a));
}
)";

// Lit per pixel, for large shiny surfaces (a chrome wall), whose highlight falls between vertices.
const char* kPixelLitVertex = R"(
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec4 uUVTransform;  // xy: scale, zw: offset
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUV;
#ifdef SHADOWED
out vec4 vShadow;
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vNormal = mat3(model) * aNormal;
    vWorld = world.xyz;
    vUV = aUV * uUVTransform.xy + uUVTransform.zw;
#ifdef SHADOWED
    vShadow = uLightViewProjection * world;
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* kPixelLitFragment = R"(
uniform sampler2D uMainTex;
uniform vec4 uColor;
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUV;
out vec4 fragColor;
void main() {
    vec4 base = texture(uMainTex, vUV) * uColor;
    Lighting l = LightAt(normalize(vNormal), normalize(uCameraPosition - vWorld), base.rgb);
#ifdef SHADOWED
    float light = ShadowLight();
#else
    float light = 1.0;
#endif
    fragColor = vec4(base.rgb * (l.ambient + l.direct * light) + l.highlight * light, mix(base.a, 1.0, l.edgeOn));
}
)";

// Surfaces without light (glows, reels, sprites in the scene, and every surface when lighting is
// off): the colour times the texture. A shader of its own rather than a branch of the lit one,
// so a software renderer does not carry the lit one's inputs for the many blended pixels of glows.
const char* kUnlitVertex = R"(
uniform mat4 uViewProjection;
uniform vec4 uUVTransform;  // xy: scale, zw: offset
out vec2 vUV;
void main() {
    vUV = aUV * uUVTransform.xy + uUVTransform.zw;
    gl_Position = uViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

const char* kUnlitFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uMainTex;
uniform vec4 uColor;
in vec2 vUV;
out vec4 fragColor;
void main() { fragColor = texture(uMainTex, vUV) * uColor; }
)";

const char* kDepthVertex = R"(
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

const char* kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// ---------------------------------------------------------------------------------------------
// State
// ---------------------------------------------------------------------------------------------

struct Batch {
    Mesh* mesh = nullptr;
    Mesh* drawn = nullptr;  // the mesh, or its low-detail stand-in where every instance is small
    Material* material = nullptr;
    std::vector<Mat4> models;
    float largestOnScreen = 0.0f;  // pixels of the bounds' radius, of the instance nearest the camera
    uint64_t pass = 0;  // the collection this slot last took part in
};

// How large a camera shows things: pixels on screen of a unit at unit distance, from where.
struct ScreenScale {
    Vec3 eye{0.0f};
    float pixelsPerUnit = 0.0f;  // 0: no camera (the shadow pass)
};

struct BatchKey {
    const Mesh* mesh;
    const Material* material;
    bool operator==(const BatchKey&) const = default;
};

struct BatchKeyHash {
    size_t operator()(const BatchKey& k) const {
        return std::hash<const void*>()(k.mesh) * 31u ^ std::hash<const void*>()(k.material);
    }
};

struct OverlayEntry {
    int id;
    int order;
    std::shared_ptr<const Renderer::Overlay> fn;  // shared: a drawing overlay may remove itself
};

struct LightSetup {
    Vec3 toLight{0.0f, 1.0f, 0.0f};
    Color color;
    float intensity = 0.75f;
    Color ambient;
    bool shadows = false;
    float shadowStrength = 0.0f;
    float shadowSoftness = 1.0f;
    Vec3 shadowCenter{0.0f}, shadowHalfSize{0.0f};
    Mat4 viewProjection{1.0f};
};

struct RendererState {
    bool ready = false;
    RenderSettings settings;
    // Lit at the vertices or per pixel, each with and without the shadow read; flat; shadow depth.
    std::unique_ptr<Shader> vertexLit, vertexLitShadowed, pixelLit, pixelLitShadowed, unlit, depth;
    std::shared_ptr<Texture> shadowMap;
    uint32_t shadowFbo = 0;
    int shadowFboSize = 0;
    uint32_t shadowGeneration = 0;
    // Where the window's cameras draw when their edges are smoothed; resolved or filtered into
    // the window before the overlays.
    MultisampleTarget multisample;
    EdgeFilter edgeFilter;
    Antialias sceneSmoothing = Antialias::None;  // of the frame being drawn
    SpriteBatch sprites;
    std::vector<OverlayEntry> overlays;
    int nextOverlayId = 1;
    FrameStats stats;
    std::optional<std::filesystem::path> screenshot;
    LightSetup light;
    // Reused every frame, so a steady frame allocates nothing. A (mesh, material) pair keeps its
    // slot from frame to frame; `order` lists the slots in use this pass, in order of first use.
    std::vector<Batch> batches;
    std::vector<size_t> order, laterOrder;  // laterOrder: the groups drawn after the first rank
    // Scratch of the near-to-far sort of a group's instances: (squared distance, place), and the
    // models in their new order.
    std::vector<std::pair<float, uint32_t>> byDistance;
    std::vector<Mat4> sortedModels;
    size_t batchCount = 0;
    uint64_t pass = 0;
    std::unordered_map<BatchKey, size_t, BatchKeyHash> batchIndex;
    std::vector<Camera*> cameras;
    std::vector<std::shared_ptr<const Renderer::Overlay>> drawing;  // the overlays of this frame
};

RendererState& S() {
    static RendererState state;
    return state;
}

// ---------------------------------------------------------------------------------------------
// Batching: enabled renderers on objects of the mask's layers, grouped by mesh and material,
// in the order their groups first appear; opaque groups first.
// ---------------------------------------------------------------------------------------------

// The instances of each opaque group near to far: a coin behind one already drawn then fails
// the depth test before it is shaded, which a software renderer would otherwise pay for in full.
// Equal distances keep their order, so every run draws the same frame.
void SortInstancesNearToFar(const Vec3& eye) {
    auto& s = S();
    for (size_t i : s.order) {
        Batch& b = s.batches[i];
        if (b.material->transparent || b.models.size() < 2) continue;
        s.byDistance.clear();
        for (size_t k = 0; k < b.models.size(); ++k) {
            const Vec3 d = Vec3(b.models[k][3]) - eye;
            s.byDistance.emplace_back(glm::dot(d, d), static_cast<uint32_t>(k));
        }
        std::sort(s.byDistance.begin(), s.byDistance.end());
        s.sortedModels.clear();
        for (const auto& [distance, k] : s.byDistance) s.sortedModels.push_back(b.models[k]);
        std::copy(s.sortedModels.begin(), s.sortedModels.end(), b.models.begin());
    }
}

void CollectBatches(uint32_t cullingMask, bool castersOnly, const ScreenScale& screen = {},
                    bool receiversLast = false) {
    auto& s = S();
    ++s.pass;
    s.order.clear();
    // Pairs of meshes and materials long gone would keep their slots forever: start afresh now
    // and then (a steady frame never gets here).
    if (s.batches.size() > 4096) {
        s.batches.clear();
        s.batchIndex.clear();
    }
    for (MeshRenderer* r : MeshRenderer::Enabled()) {
        if (!r->mesh || !r->material || !r->isActiveAndEnabled()) continue;
        const int layer = r->gameObject()->layer();
        if (layer < 0 || layer > 31 || !(cullingMask & (1u << layer))) continue;
        if (castersOnly && (!r->castShadows || r->material->transparent)) continue;
        // The shadow map needs shapes only: one call per mesh (or its simpler stand-in), whatever
        // the materials.
        Mesh* mesh = castersOnly && r->mesh->shadowProxy ? r->mesh->shadowProxy.get() : r->mesh.get();
        Material* material = castersOnly ? nullptr : r->material.get();
        const BatchKey key{mesh, material};
        auto [it, added] = s.batchIndex.try_emplace(key, s.batches.size());
        if (added) s.batches.emplace_back();
        Batch& b = s.batches[it->second];
        if (b.pass != s.pass) {
            b.pass = s.pass;
            b.mesh = b.drawn = mesh;
            b.material = material;
            b.models.clear();
            b.largestOnScreen = 0.0f;
            s.order.push_back(it->second);
        }
        const Mat4& model = r->transform().WorldMatrix();
        b.models.push_back(model);
        if (mesh->lowDetail && screen.pixelsPerUnit > 0.0f) {
            const float distance = std::max(glm::length(Vec3(model[3]) - screen.eye), 1e-4f);
            const float radius = mesh->boundsRadius() * glm::length(Vec3(model[0]));
            b.largestOnScreen = std::max(b.largestOnScreen, radius * screen.pixelsPerUnit / distance);
        }
    }
    for (size_t i : s.order) {
        Batch& b = s.batches[i];
        if (b.mesh->lowDetail && screen.pixelsPerUnit > 0.0f && b.largestOnScreen < b.mesh->lowDetailBelowPixels)
            b.drawn = b.mesh->lowDetail.get();
    }
    // Opaque groups first, each kind in its order of first use (by hand: a stable partition
    // would take a buffer every frame). With `receiversLast`, opaque shadow receivers after the
    // other opaque groups: they are mostly floors under things, and what already covers them
    // spares their costlier pixels.
    s.batchCount = s.order.size();
    if (castersOnly) return;  // shapes only: no materials, no order
    const auto rank = [&](size_t i) {
        const Material& m = *s.batches[i].material;
        return m.transparent ? 2 : receiversLast && m.lit && m.receivesShadows ? 1 : 0;
    };
    s.laterOrder.clear();
    size_t first = 0;
    for (size_t i : s.order) {
        if (rank(i) == 0) s.order[first++] = i;
        else s.laterOrder.push_back(i);
    }
    for (int r = 1; r <= 2; ++r)
        for (size_t i : s.laterOrder)
            if (rank(i) == r) s.order[first++] = i;
    if (screen.pixelsPerUnit > 0.0f) SortInstancesNearToFar(screen.eye);
}

Batch& NthBatch(size_t i) { return S().batches[S().order[i]]; }

void DrawBatch(Batch& b) {
    if (S().settings.instancing) {
        b.drawn->DrawInstanced(b.models.data(), static_cast<int>(b.models.size()));
    } else {
        for (const Mat4& m : b.models) b.drawn->DrawInstanced(&m, 1);
    }
}

// ---------------------------------------------------------------------------------------------
// Shadow pass: an orthographic depth map from the light, fitted around every caster.
// ---------------------------------------------------------------------------------------------

LightSetup CurrentLight() {
    LightSetup l;
    if (const Light* light = Light::Active()) {
        l.toLight = -glm::normalize(light->transform().forward());
        l.color = light->color;
        l.intensity = light->intensity;
        l.ambient = light->ambient;
        l.shadows = light->shadows;
        l.shadowStrength = light->shadowStrength;
        l.shadowSoftness = light->shadowSoftness;
        l.shadowCenter = light->shadowCenter;
        l.shadowHalfSize = light->shadowHalfSize;
    } else {
        // From above, behind the table and to the left: shadows fall toward the player, where they show.
        l.toLight = glm::normalize(Vec3(-0.3f, 1.0f, 0.5f));
        l.color = Color(1.0f, 0.97f, 0.92f);
        l.ambient = Color(0.42f, 0.42f, 0.46f);
        l.shadows = true;
        l.shadowStrength = 0.55f;
    }
    l.shadows = l.shadows && S().settings.shadows && S().settings.lighting;
    return l;
}

bool PrepareShadowMap() {
    auto& s = S();
    const int size = s.settings.shadowMapSize > 0 ? std::clamp(s.settings.shadowMapSize, 64, 4096)
                                                  : (Device::IsSoftware() ? 128 : 1024);
    if (s.shadowFbo && s.shadowFboSize == size && s.shadowGeneration == Device::Generation()) return true;
    if (s.shadowFbo && s.shadowGeneration == Device::Generation()) glDeleteFramebuffers(1, &s.shadowFbo);
    s.shadowMap = Texture::Create({.width = size, .height = size, .format = TextureFormat::Depth, .linear = true});
    glGenFramebuffers(1, &s.shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s.shadowMap->Handle(), 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, Device::CurrentFramebuffer());
    s.shadowFboSize = size;
    s.shadowGeneration = Device::Generation();
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("shadow map {}x{}: framebuffer incomplete (0x{:x}); drawing without shadows", size, size, status);
        return false;
    }
    return true;
}

void ShadowPass(LightSetup& light) {
    auto& s = S();
    CollectBatches(0xFFFFFFFFu, true);
    if (s.batchCount == 0 || !PrepareShadowMap()) {
        light.shadows = false;
        return;
    }
    // The light's own box when it has one (a tight box gives crisp shadows where they matter);
    // otherwise the bounds of the casters: their origins, grown by each mesh's reach at its
    // largest scale.
    Vec3 lo(1e30f), hi(-1e30f);
    const bool boxed = light.shadowHalfSize.x > 0.0f && light.shadowHalfSize.y > 0.0f && light.shadowHalfSize.z > 0.0f;
    if (boxed) {
        lo = light.shadowCenter - light.shadowHalfSize;
        hi = light.shadowCenter + light.shadowHalfSize;
    }
    for (size_t i = 0; i < s.batchCount && !boxed; ++i) {
        const Batch& b = NthBatch(i);
        for (const Mat4& m : b.models) {
            const float scale = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
            const Vec3 p(m[3]);
            const float reach = b.mesh->boundsRadius() * scale;
            lo = glm::min(lo, p - Vec3(reach));
            hi = glm::max(hi, p + Vec3(reach));
        }
    }
    const Vec3 center = (lo + hi) * 0.5f;
    const float radius = std::max(glm::length(hi - lo) * 0.5f, 0.01f);
    const Vec3 up = std::abs(light.toLight.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const Mat4 view = glm::lookAt(center + light.toLight * radius * 2.0f, center, up);
    const Mat4 projection = glm::ortho(-radius, radius, -radius, radius, radius * 0.5f, radius * 3.5f);
    light.viewProjection = projection * view;

    const uint32_t previous = Device::CurrentFramebuffer();
    const int pw = Device::TargetWidth(), ph = Device::TargetHeight();
    const bool pflip = Device::TargetFlipped();
    Device::BindTarget(s.shadowFbo, s.shadowFboSize, s.shadowFboSize, false);
    glDepthMask(GL_TRUE);
    glClearDepthf(1.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // Pushes the stored depth back a little so lit surfaces do not shadow themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    s.depth->Use();
    s.depth->Set("uLightViewProjection", light.viewProjection);
    const int before = Device::Stats().drawCalls;
    for (size_t i = 0; i < s.batchCount; ++i) DrawBatch(NthBatch(i));
    s.stats.shadowDrawCalls += Device::Stats().drawCalls - before;
    glDisable(GL_POLYGON_OFFSET_FILL);
    Device::BindTarget(previous, pw, ph, pflip);
}

// ---------------------------------------------------------------------------------------------
// The window's 3D pass: straight into the window, or into a target that smooths its edges.
// ---------------------------------------------------------------------------------------------

Antialias PrepareSceneTarget() {
    auto& s = S();
    const int w = Window::DrawableWidth(), h = Window::DrawableHeight();
    Antialias mode = s.settings.antialias;
    if (mode == Antialias::Auto) mode = Device::IsSoftware() ? Antialias::EdgeFilter : Antialias::Multisample;
    switch (mode) {
    case Antialias::Multisample:
        if (s.settings.msaaSamples > 1 && s.multisample.Prepare(w, h, s.settings.msaaSamples))
            return Antialias::Multisample;
        return Antialias::None;
    case Antialias::EdgeFilter: return s.edgeFilter.Prepare(w, h) ? Antialias::EdgeFilter : Antialias::None;
    case Antialias::Auto:
    case Antialias::None: break;
    }
    return Antialias::None;
}

void BindSceneTarget() {
    auto& s = S();
    switch (s.sceneSmoothing) {
    case Antialias::Multisample: s.multisample.Bind(); break;
    case Antialias::EdgeFilter: s.edgeFilter.Bind(); break;
    default: RenderTarget::BindWindow(); break;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Frame
// ---------------------------------------------------------------------------------------------

bool Renderer::Init() {
    auto& s = S();
    if (!Device::Available() && !Device::Init()) return false;
    const auto meshShader = [](const char* name, const char* vertex, const char* fragment) {
        return Shader::Create(name, (std::string(kMeshInputs) + vertex).c_str(), fragment);
    };
    const std::string shadowed = std::string("#define SHADOWED\n") +
                                 (Device::IsSoftware() ? "#define ONE_SHADOW_READ\n" : "");
    const auto litShader = [](const char* name, const std::string& defines, const std::string& vertex,
                              const std::string& fragment) {
        const std::string fragmentHeader = "#version 300 es\nprecision highp float;\n";
        return Shader::Create(name, (kMeshInputs + defines + vertex).c_str(), (fragmentHeader + defines + fragment).c_str());
    };
    const std::string vertexLitVertex = std::string(kLightModel) + kVertexLitVertex;
    const std::string pixelLitFragment = std::string(kLightModel) + kPixelLitFragment;
    s.vertexLit = litShader("lit at the vertices", "", vertexLitVertex, kVertexLitFragment);
    s.vertexLitShadowed = litShader("lit at the vertices, shadowed", shadowed, vertexLitVertex,
                                    std::string(kShadowRead) + kVertexLitFragment);
    s.pixelLit = litShader("lit per pixel", "", kPixelLitVertex, pixelLitFragment);
    s.pixelLitShadowed = litShader("lit per pixel, shadowed", shadowed, kPixelLitVertex,
                                   std::string(kShadowRead) + pixelLitFragment);
    s.unlit = meshShader("unlit", kUnlitVertex, kUnlitFragment);
    s.depth = meshShader("shadow depth", kDepthVertex, kDepthFragment);
    s.ready = s.vertexLit && s.vertexLitShadowed && s.pixelLit && s.pixelLitShadowed && s.unlit && s.depth;
    if (!s.ready) Log::Error("Renderer::Init: the built-in shaders do not build on '{}'", Device::RendererName());
    RenderTarget::BindWindow();
    return s.ready;
}

void Renderer::Shutdown() {
    auto& s = S();
    if (s.shadowFbo && Device::Available() && s.shadowGeneration == Device::Generation())
        glDeleteFramebuffers(1, &s.shadowFbo);
    s.shadowFbo = 0;
    s.shadowMap.reset();
    s.multisample.Release();
    s.edgeFilter.Release();
    s.vertexLit.reset();
    s.vertexLitShadowed.reset();
    s.pixelLit.reset();
    s.pixelLitShadowed.reset();
    s.unlit.reset();
    s.depth.reset();
    s.ready = false;
    s.screenshot.reset();
    Device::Shutdown();
}

bool Renderer::Ready() { return S().ready && Device::Available(); }
RenderSettings& Renderer::Settings() { return S().settings; }
const FrameStats& Renderer::LastFrame() { return S().stats; }

void Renderer::DrawCamera(const Camera& camera) {
    auto& s = S();
    if (!Ready()) return;
    if (camera.targetTexture) {
        if (!camera.targetTexture->Bind()) return;
    } else {
        BindSceneTarget();
    }
    switch (camera.clearFlags) {
    case CameraClear::SolidColor: Device::Clear(camera.backgroundColor, true, true); break;
    case CameraClear::DepthOnly: Device::Clear(camera.backgroundColor, false, true); break;
    case CameraClear::Nothing: break;
    }

    Mat4 projection = camera.ProjectionMatrix();
    const bool flipped = Device::TargetFlipped();
    if (flipped) projection = glm::scale(Mat4(1.0f), Vec3(1.0f, -1.0f, 1.0f)) * projection;
    const Mat4 viewProjection = projection * camera.ViewMatrix();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The camera's view mirrors Z (our +Z is forward), so outward faces turn clockwise on screen,
    // and the render targets' upside-down picture mirrors them back.
    glFrontFace(flipped ? GL_CCW : GL_CW);
    glDisable(GL_SCISSOR_TEST);

    const LightSetup& light = s.light;
    s.unlit->Use();
    s.unlit->Set("uViewProjection", viewProjection);
    s.unlit->Set("uMainTex", 0);
    for (const Shader* lit : {s.vertexLit.get(), s.vertexLitShadowed.get(), s.pixelLit.get(), s.pixelLitShadowed.get()}) {
        lit->Use();
        lit->Set("uViewProjection", viewProjection);
        lit->Set("uLightViewProjection", light.viewProjection);
        lit->Set("uToLight", light.toLight);
        lit->Set("uLightColor", Vec3(light.color.r, light.color.g, light.color.b) * light.intensity);
        lit->Set("uAmbient", Vec3(light.ambient.r, light.ambient.g, light.ambient.b));
        lit->Set("uShadowStrength", light.shadowStrength);
        lit->Set("uCameraPosition", camera.transform().position());
        lit->Set("uMainTex", 0);
        lit->Set("uShadowMap", 1);
        if (s.shadowMap) lit->Set("uShadowTexel", Vec2(light.shadowSoftness / static_cast<float>(s.shadowMap->width())));
    }
    if (s.shadowMap) s.shadowMap->Bind(1);
    // Lit at the vertices unless the material asks for per-pixel light; the shadow read only
    // on receivers, when the light casts shadows.
    const auto shaderFor = [&](const Material& m) -> const Shader* {
        if (!m.lit || !s.settings.lighting) return s.unlit.get();
        const bool shadowed = light.shadows && m.receivesShadows;
        if (m.lightPerPixel) return shadowed ? s.pixelLitShadowed.get() : s.pixelLit.get();
        return shadowed ? s.vertexLitShadowed.get() : s.vertexLit.get();
    };

    // Pixels per unit at unit distance: the target's height over the view's height there.
    const ScreenScale screen{camera.transform().position(),
                             static_cast<float>(Device::TargetHeight()) /
                                 (2.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f))};
    CollectBatches(camera.cullingMask, false, screen, light.shadows && s.settings.lighting);
    const int before = Device::Stats().drawCalls;
    const Shader* using_ = s.pixelLitShadowed.get();  // the last one given its uniforms above
    for (size_t i = 0; i < s.batchCount; ++i) {
        Batch& b = NthBatch(i);
        const Material& m = *b.material;
        const Shader* shader = shaderFor(m);
        if (shader != using_) {
            shader->Use();
            using_ = shader;
        }
        if (m.transparent) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        shader->Set("uColor", m.color);
        shader->Set("uUVTransform", Vec4(m.mainTextureScale, m.mainTextureOffset));
        if (shader != s.unlit.get()) shader->Set("uSurface", Vec4(m.specular, m.shininess, m.metallic, m.rim));
        (m.mainTexture ? m.mainTexture : Texture::White())->Bind(0);
        DrawBatch(b);
        s.stats.instances += static_cast<int64_t>(b.models.size());
    }
    s.stats.meshDrawCalls += Device::Stats().drawCalls - before;
    ++s.stats.cameras;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

void Renderer::DrawFrame() {
    auto& s = S();
    if (!Ready()) return;
    s.stats = {};
    const int start = Device::Stats().drawCalls;

    s.light = CurrentLight();
    if (s.light.shadows) ShadowPass(s.light);
    if (s.light.shadows) s.stats.shadowMapSize = s.shadowFboSize;

    Camera::AllByDepth(s.cameras);
    const bool windowCleared = std::any_of(s.cameras.begin(), s.cameras.end(), [](Camera* c) {
        return !c->targetTexture && c->clearFlags == CameraClear::SolidColor;
    });
    s.sceneSmoothing = PrepareSceneTarget();
    s.stats.smoothing = s.sceneSmoothing;
    s.stats.samples = s.sceneSmoothing == Antialias::Multisample ? s.multisample.samples() : 1;
    BindSceneTarget();
    if (!windowCleared) Device::Clear(Color::Black());
    for (Camera* c : s.cameras) DrawCamera(*c);
    if (s.sceneSmoothing == Antialias::Multisample) s.multisample.ResolveToWindow();
    if (s.sceneSmoothing == Antialias::EdgeFilter) {
        // The band of rows some window camera wants smoothed.
        float top = 1.0f, bottom = 0.0f;
        for (const Camera* c : s.cameras)
            if (!c->targetTexture) {
                top = std::min(top, c->smoothedRows.x);
                bottom = std::max(bottom, c->smoothedRows.y);
            }
        s.edgeFilter.FilterToWindow(top, bottom);
        s.stats.smoothedRows = std::max(0.0f, std::min(bottom, 1.0f) - std::max(top, 0.0f));
    }
    s.sceneSmoothing = Antialias::None;

    // Overlays, over the window, in window pixels.
    RenderTarget::BindWindow();
    glDisable(GL_DEPTH_TEST);
    // Taken first: a callback may add or remove overlays.
    s.drawing.clear();
    for (const OverlayEntry& o : s.overlays) s.drawing.push_back(o.fn);
    const int beforeOverlays = Device::Stats().drawCalls;
    s.sprites.Begin({static_cast<float>(Window::Width()), static_cast<float>(Window::Height())});
    for (const auto& fn : s.drawing) (*fn)(s.sprites);
    s.sprites.End();
    s.drawing.clear();
    s.stats.overlayDrawCalls = Device::Stats().drawCalls - beforeOverlays;
    s.stats.drawCalls = Device::Stats().drawCalls - start;

    if (s.screenshot) {
        const auto path = *s.screenshot;
        s.screenshot.reset();
        if (Screenshot::Save(path)) Log::Info("screenshot written to {}", path.string());
    }
    Device::CheckError("Renderer::DrawFrame");
}

// ---------------------------------------------------------------------------------------------
// Overlays and screenshots
// ---------------------------------------------------------------------------------------------

int Renderer::AddOverlay(Overlay overlay, int order) {
    auto& s = S();
    if (!overlay) {
        Log::Error("Renderer::AddOverlay: empty callback");
        return 0;
    }
    const int id = s.nextOverlayId++;
    s.overlays.push_back({id, order, std::make_shared<const Overlay>(std::move(overlay))});
    std::stable_sort(s.overlays.begin(), s.overlays.end(),
                     [](const OverlayEntry& a, const OverlayEntry& b) { return a.order < b.order; });
    return id;
}

void Renderer::RemoveOverlay(int id) {
    auto& o = S().overlays;
    o.erase(std::remove_if(o.begin(), o.end(), [id](const OverlayEntry& e) { return e.id == id; }), o.end());
}

void Renderer::RequestScreenshot(const std::filesystem::path& path) { S().screenshot = path; }

}  // namespace engine
