#pragma once
// The real game drawn offscreen at a screen's size, for the tests that look at its pictures: the
// options of a repeatable run on a data folder of the test's own, and the start from boot to a
// table in play, past the screens a first start opens once.
#include "app/Harness.h"
#include "game/MainController.h"
#include "game/table/GameManager.h"
#include "support/FirstStart.h"
#include "support/RunOptions.h"

#include <filesystem>

namespace support {

inline HarnessOptions OffscreenOptions(const std::filesystem::path& dataDir, int width, int height, int notch,
                                       uint64_t seed) {
    HarnessOptions o = RunOptions(dataDir, seed);
    o.mode = engine::RunMode::Offscreen;
    o.width = width;
    o.height = height;
    o.safeAreaTop = notch;
    return o;
}

// Right after Boot: runs until the game run takes taps.
inline void StartTable(Harness& game) {
    game.Frames(1);  // the player record is loaded
    PastFirstStartScreens();
    MainController::InitOk = true;
    game.Advance(1.5);
    for (int i = 0; i < 120 && !(GameManager::Existing() && GameManager::Existing()->canClick); ++i) game.Frames(1);
}

}  // namespace support
