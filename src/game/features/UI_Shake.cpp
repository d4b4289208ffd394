/*
 * Gives access to the use counter in the player's data and shakes the table if a controller
 * exists.
 */
#include "game/features/UI_Shake.h"

#include "game/core/GameData.h"
#include "game/table/ShakeController.h"

int& UI_Shake::FreeUses(GameData& data) const { return data.isUseShake; }

void UI_Shake::UseOnTable() {
    if (auto* shake = ShakeController::Instance()) shake->Shake();
}
