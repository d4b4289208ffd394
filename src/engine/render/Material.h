#pragma once
// How a mesh's surface looks: a colour times the main texture, sampled at
// uv * mainTextureScale + mainTextureOffset (the reels and lamps scroll their texture by moving
// the offset), lit by the scene's light or not. A lit surface may shine: `specular` is the
// strength of the light's highlight and `shininess` its tightness; `metallic` mixes in a
// reflection of the room tinted by the surface's own colour (gold coins, chrome); `rim` makes a
// see-through surface opaque where it is seen edge-on, as a soap bubble shows its outline.
//
// Renderers that share one Material are drawn together in one instanced call; a renderer that
// needs a look of its own takes a copy (MeshRenderer::MaterialInstance()).
#include "engine/render/Texture.h"
#include "engine/core/Math.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace engine {

class Material {
public:
    std::string name;
    Color color = Color::White();
    std::shared_ptr<Texture> mainTexture;  // null: white
    Vec2 mainTextureOffset{0.0f};
    Vec2 mainTextureScale{1.0f};
    bool lit = true;
    bool transparent = false;  // alpha-blended, drawn after the opaque ones without depth writes
    float specular = 0.0f;     // 0: matte
    float shininess = 32.0f;   // highlight exponent: higher is a smaller, sharper spot
    float metallic = 0.0f;     // 0: plastic, wood, paper; 1: a mirror tinted by the colour
    float rim = 0.0f;          // see-through surfaces: how much their edge-on rim thickens (a bubble)
    // Lit at every pixel rather than at the vertices: for large shiny surfaces (a chrome wall),
    // whose highlight falls between their few vertices. It costs a software renderer several
    // times the flat drawing of those pixels.
    bool lightPerPixel = false;
    // Darkened where the light's shadow map says something stands between it and the light.
    // Each pixel of a receiver reads the map, which a software renderer pays for: surfaces no
    // shadow needs to fall on (the coins in a pile) turn it off.
    bool receivesShadows = true;

    static std::shared_ptr<Material> Create(const Color& color = Color::White(),
                                            std::shared_ptr<Texture> texture = nullptr);
    std::shared_ptr<Material> Clone() const;

    // Shared materials by name, for prefabs.
    static void Register(const std::string& name, std::shared_ptr<Material> material);
    static std::shared_ptr<Material> Find(const std::string& name);
    static void ClearRegistry();

    // Prefab form: a registered name ("CoinGold"), or the fields inline:
    //   { "color": "#FFD040" or [r,g,b,a], "texture": "atlas/coins.png", "offset": [x,y],
    //     "scale": [x,y], "lit": true, "transparent": false, "specular": 0.5, "shininess": 48,
    //     "metallic": 0.6, "rim": 0.8,
    //     "lightPerPixel": false, "receivesShadows": true }
    // Inline materials with equal fields are one shared material, so they still draw together.
    static std::shared_ptr<Material> FromJson(const nlohmann::json& value);
    nlohmann::json ToJson() const;
};

}  // namespace engine
