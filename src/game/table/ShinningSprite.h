#pragma once
// One marquee bulb: a mesh showing one of its sprites at a time.
//
// Prefab fields: { "type": "ShinningSprite", "sprites": ["Table/bulb_on", "Table/bulb_off"] }
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Material;
class MeshRenderer;
}

class ShinningSprite : public engine::Component {
    ENGINE_COMPONENT(ShinningSprite)
public:
    std::vector<std::string> spriteList;
    engine::MeshRenderer* spriteRenderer = nullptr;  // on its own object, found in Awake
    int shownIndex = -1;                             // the sprite shown, -1 before the first

    ShinningSprite() = default;
    ShinningSprite(const ShinningSprite& other) : Component(other), spriteList(other.spriteList) {}

    // Shows sprite `index` of the list (modulo its length). A bulb without sprites or renderer
    // is left alone.
    void StartShinning(int index);
    void SetSpriteList(std::vector<std::string> sprites);

    void Awake() override;
    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;

private:
    // The material of each sprite of the list, found at the first blink: a bulb blinks for as long
    // as the table runs, and a blink must not look its sprite up by name again.
    std::vector<std::shared_ptr<engine::Material>> materials;
};
