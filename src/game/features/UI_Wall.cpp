/*
 * Gives the shared booster panel the wall's free-use counter and its action on the table.
 */
#include "game/features/UI_Wall.h"

#include "game/core/GameData.h"
#include "game/table/WallController.h"

int& UI_Wall::FreeUses(GameData& data) const { return data.isUseWall; }

void UI_Wall::UseOnTable() {
    if (auto* wall = WallController::Instance()) wall->UpWall();
}
