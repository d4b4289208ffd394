#include "ScratchSurface.h"

#include "Pictures.h"

#include <cstdio>
#include <fstream>

namespace assetgen {
namespace {

// The points the card deletes as it is rubbed: the foil's opaque pixels on a grid of a quarter of
// the brush, rows counted from the bottom, in local units of 100 pixels from the centre (the
// engine's ScribbleCheckData::FromTexture makes the same from the same picture).
bool WriteCheckPoints(const Canvas& foil, int penSize, const std::filesystem::path& file) {
    const int w = foil.Width(), h = foil.Height(), grid = penSize / 4;
    const std::vector<uint8_t> rgba = foil.ToRgba8();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "{\"gridSize\": [" << grid << ", " << grid << "], \"checkPoints\": [";
    bool first = true;
    for (int y = 0; y < h; y += grid)
        for (int x = 0; x < w; x += grid) {
            const int row = h - 1 - y;
            if (rgba[(size_t(row) * w + x) * 4 + 3] == 0) continue;
            char point[64];
            std::snprintf(point, sizeof point, "%s[%.2f, %.2f]", first ? "" : ", ", (x - w * 0.5f) * 0.01f,
                          (y - h * 0.5f) * 0.01f);
            out << point;
            first = false;
        }
    out << "]}\n";
    if (!out) std::fprintf(stderr, "assetgen: could not write %s\n", file.string().c_str());
    return bool(out);
}

}  // namespace

bool AddScratchSurface(std::vector<AtlasBuilder>& atlases, const std::filesystem::path& root) {
    Canvas foil = ScratchFoil(kScratchFoilSize);
    std::filesystem::create_directories(root / "scratch");
    const bool ok = WriteCheckPoints(foil, kScratchPenSize, root / "scratch" / "ScratchCheck.json");
    atlases.emplace_back("ScratchFoil");
    atlases.back().SetWhole("foil", std::move(foil));
    atlases.emplace_back("ScratchPen");
    atlases.back().SetWhole("pen", ScratchPen(kScratchPenSize));
    return ok;
}

}  // namespace assetgen
