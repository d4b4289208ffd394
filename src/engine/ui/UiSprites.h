#pragma once
// Sprites by "Atlas/sprite" name ("Common/btn_green" is sprite "btn_green" of
// atlas/Common.json), with the 9-slice borders the atlas lists beside its rectangles.
#include "engine/render/Atlas.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine::ui {

struct UiSprite {
    const Sprite* sprite = nullptr;
    Vec4 border{0.0f};  // left, top, right, bottom, in sprite pixels
    std::shared_ptr<Atlas> atlas;
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
    Vec2 Size() const { return sprite ? Vec2(sprite->width, sprite->height) : Vec2(0.0f); }
};

class UiSprites {
public:
    // Null when the name is malformed or the atlas or sprite is missing (logged once per name).
    static const UiSprite* Find(const std::string& name);
    static void ClearCache();
    // Grows with every ClearCache: a sprite pointer kept from before is stale.
    static uint32_t Generation();
};

}  // namespace engine::ui
