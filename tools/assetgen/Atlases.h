#pragma once
// Draws every atlas and fills the picture table.
#include "SprTable.h"

#include <filesystem>

namespace assetgen {

// Writes atlas/*.png, atlas/*.json and tables/Spr.json under `root`. False when anything failed.
bool GenerateAtlases(const std::filesystem::path& root);

}  // namespace assetgen
