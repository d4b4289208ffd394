#pragma once
// The options of a repeatable headless run for a test: the game's data in a folder of the test's
// own, a fixed seed and a fixed start of the clock, and no configuration server asked.
#include "app/Harness.h"

#include <filesystem>

namespace support {

inline HarnessOptions RunOptions(const std::filesystem::path& dataDir, uint64_t seed) {
    HarnessOptions o;
    o.dataDir = dataDir;
    o.seed = seed;
    o.clockStart = engine::DateTime::FromParts(2026, 3, 2, 10, 0, 0);
    o.configUrl = "none";
    return o;
}

}  // namespace support
