/*
 * Finds sprites by name and caches the answers, loading each atlas when a sprite first needs it.
 * Find splits the name, gets the atlas from LoadAtlas and joins the sprite with its border from
 * the same JSON file. Both caches are maps, whose entries do not move as others are added, so
 * returned pointers hold until ClearCache.
 */
#include "engine/ui/UiSprites.h"

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>

namespace engine::ui {
namespace {

struct AtlasEntry {
    std::shared_ptr<Atlas> atlas;
    std::map<std::string, Vec4> borders;
};

struct SpriteCache {
    std::map<std::string, std::optional<AtlasEntry>> atlases;
    std::map<std::string, std::optional<UiSprite>> sprites;
    uint32_t generation = 1;
};

SpriteCache& C() {
    static SpriteCache cache;
    return cache;
}

const AtlasEntry* LoadAtlas(const std::string& atlasName) {
    auto& slot = C().atlases[atlasName];
    // An empty slot means not loaded, so an atlas that failed is tried again for the next new
    // sprite name.
    if (slot) return &*slot;
    const std::string path = "atlas/" + atlasName + ".json";
    auto atlas = Atlas::Load(path);
    if (!atlas) return nullptr;  // Atlas::Load logged it
    AtlasEntry entry{atlas, {}};
    if (auto text = Resources::LoadText(path)) {
        // Parsing without exceptions: malformed text gives a value that is not an object, and the
        // atlas then simply has no borders.
        auto j = nlohmann::json::parse(*text, nullptr, false);
        if (j.is_object() && j.contains("borders") && j["borders"].is_object()) {
            for (auto& [name, b] : j["borders"].items()) {
                if (b.is_array() && b.size() == 4 && b[0].is_number() && b[1].is_number() && b[2].is_number() &&
                    b[3].is_number())
                    entry.borders[name] = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
                else
                    Log::Error("atlas '{}': border of '{}' must be [left, top, right, bottom], got {}", path, name,
                               b.dump());
            }
        }
    }
    slot = std::move(entry);
    return &*slot;
}

}  // namespace

const UiSprite* UiSprites::Find(const std::string& name) {
    auto& cache = C().sprites;
    if (auto it = cache.find(name); it != cache.end()) return it->second ? &*it->second : nullptr;
    // The empty slot is made before any check, so each failure below is remembered and later calls
    // return null without logging again.
    auto& slot = cache[name];
    const size_t slash = name.find('/');
    // Both parts must be non-empty. The first slash divides them: "Common/icons/a" is sprite
    // "icons/a" of atlas "Common".
    if (slash == std::string::npos || slash == 0 || slash + 1 == name.size()) {
        Log::Error("UI sprite '{}': name it as \"Atlas/sprite\"", name);
        return nullptr;
    }
    const AtlasEntry* atlas = LoadAtlas(name.substr(0, slash));
    if (!atlas) return nullptr;
    const std::string spriteName = name.substr(slash + 1);
    const Sprite* sprite = atlas->atlas->Find(spriteName);
    if (!sprite) {
        Log::Error("UI sprite '{}': atlas '{}' has no sprite '{}'", name, name.substr(0, slash), spriteName);
        return nullptr;
    }
    UiSprite s{sprite, Vec4(0.0f), atlas->atlas};
    if (auto b = atlas->borders.find(spriteName); b != atlas->borders.end()) s.border = b->second;
    slot = s;
    return &*slot;
}

void UiSprites::ClearCache() {
    // Read before the reset, which would put the counter back to 1 and let stale pointers look
    // current.
    const uint32_t next = C().generation + 1;
    C() = {};
    C().generation = next;
}

uint32_t UiSprites::Generation() { return C().generation; }

}  // namespace engine::ui
