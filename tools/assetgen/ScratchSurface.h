#pragma once
// The scratch card's surface: the foil picture and the brush as whole-texture atlases
// (atlas/ScratchFoil.png, atlas/ScratchPen.png) and the check points the card measures its
// progress on (scratch/ScratchCheck.json).
#include "AtlasBuilder.h"

#include <filesystem>
#include <vector>

namespace assetgen {

constexpr int kScratchFoilSize = 512;
constexpr int kScratchPenSize = 72;

// Adds the two atlases and writes the check points under `root`; false (said on stderr) on failure.
bool AddScratchSurface(std::vector<AtlasBuilder>& atlases, const std::filesystem::path& root);

}  // namespace assetgen
