#pragma once
// A texture with named sprite rectangles. The asset generator writes one JSON description per
// atlas beside its picture, in this form (rectangles in pixels, x/y from the top-left corner):
//
//   { "texture": "atlas/coins.png",
//     "sprites": { "coin_gold": [0, 0, 128, 128], "coin_cash": [128, 0, 128, 128] },
//     "borders": { "btn_green": [left, top, right, bottom] } }
//
// "texture" is an asset path; every sprite must lie inside the picture. "borders" (optional)
// gives the 9-slice insets, in pixels, of the sprites drawn sliced.
#include "engine/render/Texture.h"
#include "engine/core/Math.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <string>

namespace engine {

struct Sprite {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;  // pixels
    Vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};          // u0, v0 (top-left), u1, v1 (bottom-right)
    Vec4 border{0.0f};                        // 9-slice insets in pixels: left, top, right, bottom
    std::shared_ptr<Texture> texture;
};

class Atlas {
public:
    // Loads the description (cached by path) and its texture. Null, with a log line, when either
    // is missing or the description is malformed; a bad sprite entry is logged and skipped.
    static std::shared_ptr<Atlas> Load(const std::string& path);
    // `texture` given: the description's "texture" member is not loaded (tests, generated atlases).
    static std::shared_ptr<Atlas> FromJson(const nlohmann::json& description, const std::string& name,
                                           std::shared_ptr<Texture> texture = nullptr);
    static void ClearCache();

    const std::string& name() const { return name_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // Null when the atlas has no such sprite (the caller logs with its own context).
    const Sprite* Find(const std::string& sprite) const;
    const std::map<std::string, Sprite>& sprites() const { return sprites_; }

private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    std::map<std::string, Sprite> sprites_;
};

}  // namespace engine
