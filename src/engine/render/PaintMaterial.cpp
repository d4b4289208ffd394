/*
 * Holds the two shader programs of painted surfaces and turns a material's named properties into
 * GL state. Apply picks the program by name, uploads the uniforms, binds the textures to fixed
 * units, then sets blending and culling; the caller draws next and calls Finish. The programs are
 * shared by all materials and built on first use in each device generation, while the properties
 * belong to each material.
 */
#include "engine/render/PaintMaterial.h"

#include "engine/core/Log.h"
#include "engine/render/Device.h"
#include "engine/render/GL.h"
#include "engine/render/Shader.h"

namespace engine {
namespace {

// Both programs use this vertex stage; locations 0 and 1 must match the attributes that
// PaintStream sets up. GLSL ES wants #version on the very first line, so the string opens with it.
const char* kPaintVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
uniform mat4 uProjection;
out vec2 vUV;
void main() {
    vUV = aUV;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// The pen, and a canvas that shows its target as it is.
const char* kPaintFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D _MainTex;
uniform sampler2D _MaskTex;
uniform int uHasMask;
uniform vec4 _Color;
uniform float _Alpha;
uniform float _Cutoff;
in vec2 vUV;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, vUV);
    float a = c.a * _Alpha;
    if (uHasMask == 1) a *= texture(_MaskTex, vUV).a;
    if (a < _Cutoff) discard;
    fragColor = vec4(c.rgb * _Color.rgb, a);
}
)";

// A canvas that shows the source picture where the painted target has alpha.
const char* kScribbleFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D _SourceTex;
uniform sampler2D _RenderTex;
uniform sampler2D _MaskTex;
uniform int uHasMask;
uniform vec4 _Color;
uniform float _Alpha;
uniform float _Cutoff;
in vec2 vUV;
out vec4 fragColor;
void main() {
    vec4 source = texture(_SourceTex, vUV);
    float a = source.a * texture(_RenderTex, vUV).a * _Alpha;
    if (uHasMask == 1) a *= texture(_MaskTex, vUV).a;
    if (a < _Cutoff) discard;
    fragColor = vec4(source.rgb * _Color.rgb, a);
}
)";

struct PaintShaders {
    uint32_t generation = 0;
    std::unique_ptr<Shader> paint, scribble;
};

PaintShaders& Shaders() {
    static PaintShaders shaders;
    return shaders;
}

// Gives a borrowed pointer, good until the next rebuild. Programs belong to one device generation,
// so a new one replaces both. The generation is recorded even when a build yields null, so it is
// not tried again until the device changes.
const Shader* ShaderNamed(const std::string& name) {
    PaintShaders& s = Shaders();
    if (s.generation != Device::Generation()) {
        s.paint = Shader::Create("paint", kPaintVertex, kPaintFragment);
        s.scribble = Shader::Create("scribble", kPaintVertex, kScribbleFragment);
        s.generation = Device::Generation();
    }
    if (name == PaintMaterial::kPaintShader) return s.paint.get();
    if (name == PaintMaterial::kScribbleShader) return s.scribble.get();
    return nullptr;
}

// Factors are kept as floats beside the other properties: 5.0 becomes SrcAlpha. A number outside
// the enum falls through to GL_ONE.
GLenum GlBlendFactor(float stored) {
    switch (static_cast<BlendFactor>(static_cast<int>(stored))) {
    case BlendFactor::Zero: return GL_ZERO;
    case BlendFactor::One: return GL_ONE;
    case BlendFactor::DstColor: return GL_DST_COLOR;
    case BlendFactor::SrcColor: return GL_SRC_COLOR;
    case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::DstAlpha: return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::SrcAlphaSaturate: return GL_SRC_ALPHA_SATURATE;
    case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    }
    return GL_ONE;
}

}  // namespace

// A material that never had SetBlend reads 0 for both factors and for "_Alpha": Zero, Zero
// blending then wipes what it covers instead of leaving it alone.
float PaintMaterial::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

Color PaintMaterial::GetColor(const std::string& name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? Color::White() : it->second;
}

// Borrowed: the material's map keeps the texture alive until the property is replaced or the
// material goes.
Texture* PaintMaterial::GetTexture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

void PaintMaterial::SetBlend(BlendFactor src, BlendFactor dst, float alpha, float cutoff) {
    SetFloat("_BlendSrc", static_cast<float>(src));
    SetFloat("_BlendDst", static_cast<float>(dst));
    SetFloat("_Alpha", alpha);
    SetFloat("_Cutoff", cutoff);
}

bool PaintMaterial::Apply(const Mat4& projection, float opacity, bool alphaOver) const {
    if (!Device::Available()) return false;
    const Shader* shader = ShaderNamed(shader_);
    if (shader == nullptr) {
        Log::Error("PaintMaterial: no shader '{}' (the painter has '{}' and '{}')", shader_, kPaintShader,
                   kScribbleShader);
        return false;
    }
    shader->Use();
    shader->Set("uProjection", projection);
    shader->Set("_Color", GetColor("_Color"));
    shader->Set("_Alpha", GetFloat("_Alpha") * opacity);
    shader->Set("_Cutoff", GetFloat("_Cutoff"));
    // Units: 0 the main or source picture, 1 the painted target, 2 the mask.
    const bool scribble = shader_ == kScribbleShader;
    // White stands in for a picture that is not set, so the tint alone decides the colour.
    // Geometry strokes rely on this, since their pen has no "_MainTex".
    Texture* main = GetTexture(scribble ? "_SourceTex" : "_MainTex");
    (main ? main : Texture::White().get())->Bind(0);
    shader->Set(scribble ? "_SourceTex" : "_MainTex", 0);
    if (scribble) {
        Texture* painted = GetTexture("_RenderTex");
        (painted ? painted : Texture::White().get())->Bind(1);
        shader->Set("_RenderTex", 1);
    }
    Texture* mask = GetTexture("_MaskTex");
    if (mask) mask->Bind(2);
    // Set even without a mask; uHasMask = 0 keeps the shader from sampling whatever unit 2 still
    // holds.
    shader->Set("_MaskTex", 2);
    shader->Set("uHasMask", mask ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    const GLenum src = GlBlendFactor(GetFloat("_BlendSrc")), dst = GlBlendFactor(GetFloat("_BlendDst"));
    // Source alpha 0.5 over an opaque window keeps alpha at 0.5 * 1 + 1 * 0.5 = 1. With SrcAlpha,
    // OneMinusSrcAlpha on alpha too it would drop to 0.5 * 0.5 + 0.5 = 0.75.
    if (alphaOver) glBlendFuncSeparate(src, dst, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else glBlendFunc(src, dst);
    glFrontFace(GL_CW);
    // An unset "_CullMode" reads as 0, which is Off.
    switch (static_cast<CullMode>(static_cast<int>(GetFloat("_CullMode")))) {
    case CullMode::Off: glDisable(GL_CULL_FACE); break;
    case CullMode::Front:
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
        break;
    case CullMode::Back:
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        break;
    }
    return true;
}

void PaintMaterial::Finish() {
    if (!Device::Available()) return;
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}

}  // namespace engine
