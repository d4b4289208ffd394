#pragma once
// A returning player: the screens a fresh install opens once over the table (the cash-out
// introduction, the start guide that holds the table until it is closed) count as seen, so a test
// of play starts at the table as a player who closed them would. Call it once the player record is
// loaded, best before the game scene shows (before MainController::InitOk lets the loading screen
// finish); a start guide already open is closed.
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/features/UI_WallGuide.h"
#include "game/ui/UIManager.h"

#include "engine/scene/GameObject.h"

namespace support {

inline void PastFirstStartScreens() {
    if (GameData* data = GameDataManager::UserData()) {
        data->HasShowCoPre = true;
        data->StartGuideStep = UI_WallGuide::kSteps;
    }
    if (!UIManager::HasInstance()) return;
    UIView* guide = UIManager::Instance().FindView(UI_WallGuide::kTypeName);
    if (guide && guide->gameObject()->activeSelf()) UIManager::Instance().HideUIViewImmediate(guide);
}

}  // namespace support
