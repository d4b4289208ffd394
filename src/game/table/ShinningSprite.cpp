/*
 * Shows one sprite of a list by swapping the mesh's material. The first change fetches a material
 * per sprite from SpriteMaterial and later ones only index that cache, which is emptied when the
 * list is replaced. Awake has to find the renderer first, or StartShinning does nothing.
 */
#include "game/table/ShinningSprite.h"

#include "game/table/SpriteMaterial.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

#include <nlohmann/json.hpp>

void ShinningSprite::Awake() { spriteRenderer = gameObject()->GetComponent<engine::MeshRenderer>(); }

void ShinningSprite::StartShinning(int index) {
    if (spriteList.empty() || spriteRenderer == nullptr) return;
    const int count = static_cast<int>(spriteList.size());
    // The remainder keeps its sign in C++, so adding count lifts negative values: with 3 sprites,
    // -1 becomes 2 and 7 becomes 1.
    const int i = ((index % count) + count) % count;
    if (i == shownIndex) return;
    shownIndex = i;
    if (materials.size() != spriteList.size()) {
        materials.clear();
        for (const std::string& sprite : spriteList) materials.push_back(SpriteMaterial::Get(sprite));
    }
    spriteRenderer->material = materials[static_cast<size_t>(i)];
}

void ShinningSprite::SetSpriteList(std::vector<std::string> sprites) {
    spriteList = std::move(sprites);
    materials.clear();
}

void ShinningSprite::Load(const nlohmann::json& fields) {
    // A missing or non-array field keeps the current list.
    if (auto it = fields.find("sprites"); it != fields.end() && it->is_array()) {
        spriteList.clear();
        materials.clear();
        for (auto& s : *it)
            if (s.is_string()) spriteList.push_back(s.get<std::string>());
    }
}

void ShinningSprite::Save(nlohmann::json& fields) const { fields["sprites"] = spriteList; }
