/*
 * Turns a JSON description of rectangles in one picture into named sprites with texture
 * coordinates and optional borders. Load reads the text, passes it to FromJson and caches the
 * result by path; calling FromJson directly bypasses the cache. A fault in the overall structure
 * yields null, while a bad sprite or border entry is logged and skipped so the rest stays usable.
 */
#include "engine/render/Atlas.h"

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Holds shared ownership, so a loaded atlas stays alive until ClearCache even if nobody else uses
// it.
std::map<std::string, std::shared_ptr<Atlas>>& Cache() {
    static std::map<std::string, std::shared_ptr<Atlas>> cache;
    return cache;
}

}  // namespace

std::shared_ptr<Atlas> Atlas::FromJson(const nlohmann::json& d, const std::string& name,
                                       std::shared_ptr<Texture> texture) {
    if (!d.is_object() || !d.contains("sprites") || !d["sprites"].is_object()) {
        Log::Error("atlas '{}': needs an object with a \"sprites\" object", name);
        return nullptr;
    }
    // A texture passed in wins, and the "texture" key is then not even read.
    if (!texture) {
        if (!d.contains("texture") || !d["texture"].is_string()) {
            Log::Error("atlas '{}': \"texture\" must name the atlas picture", name);
            return nullptr;
        }
        texture = Texture::Load(d["texture"].get<std::string>());
        if (!texture) return nullptr;  // Texture::Load logged it
    }
    auto atlas = std::make_shared<Atlas>();
    atlas->name_ = name;
    atlas->texture_ = texture;
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    for (auto& [spriteName, r] : d["sprites"].items()) {
        bool ok = r.is_array() && r.size() == 4;
        // Checks types before the get<int> calls below; a number written as 3.0 is refused too.
        for (size_t i = 0; ok && i < 4; ++i) ok = r[i].is_number_integer();
        if (!ok) {
            Log::Error("atlas '{}': sprite '{}' must be [x, y, w, h] in whole pixels, got {}", name, spriteName, r.dump());
            continue;
        }
        Sprite s{spriteName, r[0].get<int>(), r[1].get<int>(), r[2].get<int>(), r[3].get<int>()};
        if (s.x < 0 || s.y < 0 || s.width <= 0 || s.height <= 0 || s.x + s.width > texture->width() ||
            s.y + s.height > texture->height()) {
            Log::Error("atlas '{}': sprite '{}' {} lies outside the {}x{} picture", name, spriteName, r.dump(),
                       texture->width(), texture->height());
            continue;
        }
        // Pixel edges become fractions of the picture. In a 256x128 picture, [64, 32, 64, 32]
        // gives 0.25, 0.25, 0.5, 0.5: left, top, right, bottom.
        s.uv = {s.x / tw, s.y / th, (s.x + s.width) / tw, (s.y + s.height) / th};
        s.texture = texture;
        atlas->sprites_[spriteName] = std::move(s);
    }
    // Runs after the sprites because each border is attached to one already accepted. The whole
    // section is optional.
    if (auto it = d.find("borders"); it != d.end() && it->is_object()) {
        for (auto& [spriteName, b] : it->items()) {
            auto sprite = atlas->sprites_.find(spriteName);
            bool ok = b.is_array() && b.size() == 4;
            for (size_t i = 0; ok && i < 4; ++i) ok = b[i].is_number() && b[i].get<float>() >= 0.0f;
            if (!ok || sprite == atlas->sprites_.end()) {
                Log::Error("atlas '{}': border of '{}' {} needs a sprite and four insets >= 0", name, spriteName, b.dump());
                continue;
            }
            sprite->second.border = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
        }
    }
    return atlas;
}

std::shared_ptr<Atlas> Atlas::Load(const std::string& path) {
    if (auto it = Cache().find(path); it != Cache().end()) return it->second;
    auto text = Resources::LoadText(path);
    if (!text) {
        Log::Error("atlas '{}' is missing from the assets", path);
        return nullptr;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        Log::Error("atlas '{}' is not valid JSON", path);
        return nullptr;
    }
    auto atlas = FromJson(json, path);
    // Failures are not cached, so a later Load of the same path tries again.
    if (atlas) Cache()[path] = atlas;
    return atlas;
}

// Atlases still held elsewhere live on, but the next Load of their path builds a new one.
void Atlas::ClearCache() { Cache().clear(); }

// Null for an unknown name. The pointer leads into the atlas's own map, so it must not outlive the
// atlas.
const Sprite* Atlas::Find(const std::string& sprite) const {
    auto it = sprites_.find(sprite);
    return it == sprites_.end() ? nullptr : &it->second;
}

}  // namespace engine
