/*
 * Collects named pictures and lays them out in one RGBA texture, then writes it as a PNG with a
 * JSON index. Pictures come in either through Add, many to an atlas, or through SetWhole, one
 * alone; each refuses to follow the other. Write works out a position for each entry first and
 * uses those same positions for the pixels and for the JSON, so the two files agree. It changes no
 * member, and misuse while filling throws, while failures in writing come back as false.
 */
#include "AtlasBuilder.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace assetgen {
namespace {

constexpr int kPad = 2;  // gap around each picture, filled by repeating its edge pixels

// Goes up to the next multiple of 4 and leaves multiples alone: 5 gives 8 and 8 gives 8.
int RoundUp4(int v) { return (v + 3) / 4 * 4; }

// Top-left corner of the picture itself, inside its gap. These are the numbers the JSON gets.
struct Placed {
    int x, y;
};

}  // namespace

void AtlasBuilder::Add(const std::string& sprite, Canvas picture, std::optional<std::array<int, 4>> borders) {
    if (whole_) throw std::logic_error("atlas " + name_ + " holds one whole picture; cannot add " + sprite);
    if (Has(sprite)) throw std::logic_error("atlas " + name_ + " already has a sprite named " + sprite);
    entries_.push_back({sprite, std::move(picture), borders});
}

// Requires an empty builder, so a second call throws too. Write relies on this when it takes entry
// 0 as the whole texture.
void AtlasBuilder::SetWhole(const std::string& sprite, Canvas picture) {
    if (!entries_.empty()) throw std::logic_error("atlas " + name_ + " already has sprites; cannot set a whole picture");
    entries_.push_back({sprite, std::move(picture), std::nullopt});
    whole_ = true;
}

bool AtlasBuilder::Has(const std::string& sprite) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == sprite; });
}

// Names come in the order they were added, not in the sorted order of the JSON.
std::vector<std::string> AtlasBuilder::SpriteNames() const {
    std::vector<std::string> names;
    for (auto& e : entries_) names.push_back(e.name);
    return names;
}

bool AtlasBuilder::Write(const std::filesystem::path& root) const {
    if (entries_.empty()) {
        std::fprintf(stderr, "assetgen: atlas %s has no pictures\n", name_.c_str());
        return false;
    }
    // Shelf packing, tallest first (ties by name so the layout never depends on insertion order).
    std::vector<size_t> order(entries_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        int ha = entries_[a].picture.Height(), hb = entries_[b].picture.Height();
        return ha != hb ? ha > hb : entries_[a].name < entries_[b].name;
    });
    // Indexed like entries_, not like order, so the later loops can look up a position by entry.
    std::vector<Placed> placed(entries_.size());
    int width = width_, height = 0;
    if (whole_) {
        width = entries_[0].picture.Width();
        height = entries_[0].picture.Height();
        placed[0] = {0, 0};
    } else {
        int x = 0, y = 0, shelf = 0, used = 0;
        for (size_t i : order) {
            // The gap is on both sides: a 128-pixel icon takes 132 by 132.
            int w = entries_[i].picture.Width() + 2 * kPad, h = entries_[i].picture.Height() + 2 * kPad;
            if (w > width) {
                std::fprintf(stderr, "assetgen: %s/%s is wider than the atlas\n", name_.c_str(), entries_[i].name.c_str());
                return false;
            }
            // Starts a new shelf under the current one. At a width of 2048, fifteen icons of 132
            // reach 1980, and the sixteenth would need 2112 and wraps.
            if (x + w > width) {
                y += shelf;
                x = 0;
                shelf = 0;
            }
            placed[i] = {x + kPad, y + kPad};
            x += w;
            shelf = std::max(shelf, h);
            used = std::max(used, x);
        }
        // As large as the shelves, no larger: GL ES 3 takes any size, and the texels a power of
        // two would add are memory every device holds for nothing (half of the cash-out atlas).
        height = RoundUp4(y + shelf);
        width = RoundUp4(used);
    }

    Canvas atlas(width, height);
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Canvas& pic = entries_[i].picture;
        atlas.Blit(pic, placed[i].x, placed[i].y);
        // A whole picture has no gap around it; the loops below would aim at pixels outside the
        // texture.
        if (whole_) continue;
        // Repeat the edge pixels into the gap, so filtering at a sprite's border never reads a neighbour.
        for (int y = -kPad; y < pic.Height() + kPad; ++y)
            for (int x = -kPad; x < pic.Width() + kPad; ++x) {
                if (x >= 0 && y >= 0 && x < pic.Width() && y < pic.Height()) continue;
                // Clamping picks the nearest picture pixel: x = -2 reads column 0, x = width + 1
                // reads the last column, and the corners of the gap repeat the corner pixel.
                int sx = std::clamp(x, 0, pic.Width() - 1), sy = std::clamp(y, 0, pic.Height() - 1);
                atlas.Set(placed[i].x + x, placed[i].y + y, pic.At(sx, sy));
            }
    }

    std::error_code ec;
    // The error code keeps this from throwing. If the folder could not be made, the PNG write
    // below fails and reports it.
    std::filesystem::create_directories(root / "atlas", ec);
    auto png = root / "atlas" / (name_ + ".png");
    auto rgba = atlas.ToRgba8();
    if (!stbi_write_png(png.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        std::fprintf(stderr, "assetgen: could not write %s\n", png.string().c_str());
        return false;
    }

    // The index is listed by name, so its order stays the same when a picture's height or place
    // changes.
    std::vector<size_t> byName(entries_.size());
    for (size_t i = 0; i < byName.size(); ++i) byName[i] = i;
    std::sort(byName.begin(), byName.end(), [&](size_t a, size_t b) { return entries_[a].name < entries_[b].name; });
    std::ofstream json(root / "atlas" / (name_ + ".json"), std::ios::binary);
    json << "{\n  \"texture\": \"atlas/" << name_ << ".png\",\n  \"size\": [" << width << ", " << height << "],\n  \"sprites\": {";
    bool first = true;
    for (size_t i : byName) {
        const Entry& e = entries_[i];
        json << (first ? "\n" : ",\n") << "    \"" << e.name << "\": [" << placed[i].x << ", " << placed[i].y << ", "
             << e.picture.Width() << ", " << e.picture.Height() << "]";
        first = false;
    }
    json << "\n  },\n  \"borders\": {";
    first = true;
    for (size_t i : byName) {
        const Entry& e = entries_[i];
        if (!e.borders) continue;
        auto& b = *e.borders;
        json << (first ? "\n" : ",\n") << "    \"" << e.name << "\": [" << b[0] << ", " << b[1] << ", " << b[2] << ", " << b[3] << "]";
        first = false;
    }
    // first is still true when no entry had borders, and then the object closes at once as an
    // empty pair of braces.
    json << (first ? "}\n}\n" : "\n  }\n}\n");
    // A file that failed to open leaves the stream in a failed state through the writes above, so
    // one check here covers opening as well.
    if (!json) {
        std::fprintf(stderr, "assetgen: could not write the json of atlas %s\n", name_.c_str());
        return false;
    }
    return true;
}

}  // namespace assetgen
