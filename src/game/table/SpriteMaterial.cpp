/*
 * Builds an unlit material for a sprite and registers it by name, so a later request can find the
 * existing one.
 */
#include "game/table/SpriteMaterial.h"

#include "engine/render/Material.h"
#include "engine/ui/UiSprites.h"

std::shared_ptr<engine::Material> SpriteMaterial::Get(const std::string& spriteName) {
    const std::string key = "sprite:" + spriteName;
    if (auto found = engine::Material::Find(key)) return found;
    std::shared_ptr<engine::Material> material;
    const engine::ui::UiSprite* sprite = engine::ui::UiSprites::Find(spriteName);
    if (sprite != nullptr && sprite->sprite != nullptr) {
        const engine::Vec4 uv = sprite->sprite->uv;
        material = engine::Material::Create(engine::Color::White(), sprite->sprite->texture);
        // uv holds two corners of the rectangle: (0.25, 0.5) to (0.5, 0.75) gives offset (0.25,
        // 0.5) and scale (0.25, 0.25).
        material->mainTextureOffset = {uv.x, uv.y};
        material->mainTextureScale = {uv.z - uv.x, uv.w - uv.y};
    } else {
        material = engine::Material::Create(engine::Color(1.0f, 0.0f, 1.0f));
    }
    material->name = key;
    material->lit = false;
    material->transparent = true;
    // The magenta fallback is registered too, so while it is found an unresolved name is not
    // looked up again.
    engine::Material::Register(key, material);
    return material;
}
