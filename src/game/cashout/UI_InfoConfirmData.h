#pragma once
// What the account editor and the confirmation are shown with: whether a cash method is being
// edited (false: a gift card), and the request being started, if any (a copy of its task as it
// was when the player tapped; the request itself is found again by its type and index).
#include "game/cashout/CashOutTaskData.h"

#include <optional>

struct UI_InfoConfirmData {
    bool IsCash = true;
    std::optional<CashOutTaskData> Data;
};
