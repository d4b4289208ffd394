#pragma once
// What UI_GetKey shows: keys, where they came from, and whether the more-keys video is offered.
#include "game/core/TOpenBy.h"

struct UIGetKeyData {
    TOpenBy OpenBy = TOpenBy::GamePlay;
    int Num = 0;
    bool NeedAd = true;
};
