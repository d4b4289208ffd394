#pragma once
// A returning player: the screen a fresh install opens once over the table (the cash-out
// introduction) counts as seen, so a test of play starts at the table as a player who closed it
// would. Call it once the player record is loaded and before the game scene shows (before
// MainController::InitOk lets the loading screen finish).
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"

namespace support {

inline void PastFirstStartScreens() {
    if (GameData* data = GameDataManager::UserData()) data->HasShowCoPre = true;
}

}  // namespace support
