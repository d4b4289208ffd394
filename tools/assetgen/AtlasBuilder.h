#pragma once
// Packs named pictures into one texture and writes atlas/<name>.png with atlas/<name>.json:
//   {"texture": "atlas/<name>.png", "sprites": {"<sprite>": [x, y, w, h]}, "borders": {...}}
// Rectangles are in pixels, origin top-left. "borders" lists [left, top, right, bottom] insets
// of the pictures meant to be drawn 9-sliced; readers that do not slice ignore it.
#include "Canvas.h"

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

class AtlasBuilder {
public:
    explicit AtlasBuilder(std::string name, int width = 2048) : name_(std::move(name)), width_(width) {}

    // A picture under a unique name; a second picture with the same name is a bug in the generator.
    void Add(const std::string& sprite, Canvas picture, std::optional<std::array<int, 4>> borders = std::nullopt);
    // A picture that fills the whole texture (reel strip, tiling table textures): no packing, no padding.
    void SetWhole(const std::string& sprite, Canvas picture);

    const std::string& Name() const { return name_; }
    bool Has(const std::string& sprite) const;
    std::vector<std::string> SpriteNames() const;

    // Writes both files under `root`/atlas/. Returns false (and says why on stderr) on failure.
    bool Write(const std::filesystem::path& root) const;

private:
    struct Entry {
        std::string name;
        Canvas picture;
        std::optional<std::array<int, 4>> borders;
    };

    std::string name_;
    int width_;
    std::vector<Entry> entries_;
    bool whole_ = false;
};

}  // namespace assetgen
