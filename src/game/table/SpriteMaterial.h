#pragma once
// Materials that show one atlas sprite on a mesh (bulbs, lamps, table decorations): the atlas
// texture cut to the sprite's rectangle through the texture scale and offset, unlit and
// alpha-blended. One shared material per sprite name, so every renderer showing the same sprite
// draws in one instanced call.
#include <memory>
#include <string>

namespace engine {
class Material;
}

class SpriteMaterial {
public:
    // "Table/bulb_on". A name that does not resolve gives a plain magenta material (logged once
    // by the sprite lookup), so a missing picture shows instead of vanishing.
    static std::shared_ptr<engine::Material> Get(const std::string& spriteName);
};
