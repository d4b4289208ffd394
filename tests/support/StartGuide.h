#pragma once
// A new player's first game run opens the start guide over the table, and the table holds (no
// taps, no pusher) until it is closed. Tests of the table that are no tests of the guide play as
// a player who has been through it: the guide done (it does not come back after a restart) and
// closed.
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/features/UI_WallGuide.h"
#include "game/ui/UIManager.h"

#include "engine/scene/GameObject.h"

namespace startguide {

inline void Finish() {
    if (GameData* data = GameDataManager::UserData()) data->StartGuideStep = UI_WallGuide::kSteps;
    if (!UIManager::HasInstance()) return;
    UIView* guide = UIManager::Instance().FindView(UI_WallGuide::kTypeName);
    if (guide && guide->gameObject()->activeSelf()) UIManager::Instance().HideUIViewImmediate(guide);
}

}  // namespace startguide
