#pragma once
// How the pen and the canvas of a painted surface draw: one of the painter's two shaders with the
// material properties those shaders read, by name.
//
//   "paint"    : _MainTex x _Color (the pen, or a canvas that shows its target as it is)
//   "scribble" : _SourceTex where _RenderTex has alpha (a canvas that reveals or hides a picture)
//
// Properties: floats "_BlendSrc" and "_BlendDst" (the standard blend factors, BlendFactor below),
// "_Cutoff" (fragments whose alpha is below it are dropped), "_Alpha" (opacity; _Color gives
// only the tint), "_CullMode" (CullMode below); the colour "_Color"; textures "_MainTex",
// "_SourceTex", "_RenderTex" and the optional "_MaskTex" (its alpha multiplies the result).
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

// The numbering of blend factors that materials store.
enum class BlendFactor : int {
    Zero = 0,
    One = 1,
    DstColor = 2,
    SrcColor = 3,
    OneMinusDstColor = 4,
    SrcAlpha = 5,
    OneMinusSrcColor = 6,
    DstAlpha = 7,
    OneMinusDstAlpha = 8,
    SrcAlphaSaturate = 9,
    OneMinusSrcAlpha = 10,
};

enum class CullMode : int { Off = 0, Front = 1, Back = 2 };

class PaintMaterial {
public:
    static constexpr const char* kPaintShader = "paint";
    static constexpr const char* kScribbleShader = "scribble";

    explicit PaintMaterial(std::string shader = kPaintShader) : shader_(std::move(shader)) {}

    const std::string& shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }

    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    // 0 when never set.
    float GetFloat(const std::string& name) const;
    void SetColor(const std::string& name, const Color& value) { colors_[name] = value; }
    Color GetColor(const std::string& name) const;  // white when never set
    void SetTexture(const std::string& name, std::shared_ptr<Texture> texture) { textures_[name] = std::move(texture); }
    Texture* GetTexture(const std::string& name) const;

    // The blend set-up in one call: "_BlendSrc", "_BlendDst", "_Alpha", "_Cutoff".
    void SetBlend(BlendFactor src, BlendFactor dst, float alpha, float cutoff);

    // Makes this material current for the next draws: program, properties, blend and culling.
    // `projection` maps the vertices' positions to clip space; `opacity` multiplies "_Alpha".
    // The blend factors apply to colour and alpha (a pen takes alpha out of its target); with
    // `alphaOver` the target's alpha is composited over instead, so a picture shown on the
    // window stays opaque. False with no device or when the shader is not one of the two.
    // Faces wind clockwise seen from the front, as the painter's quad is laid out.
    bool Apply(const Mat4& projection, float opacity = 1.0f, bool alphaOver = false) const;
    // Puts back the state other drawing expects (counter-clockwise fronts, no culling or blending).
    static void Finish();

private:
    std::string shader_;
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace engine
