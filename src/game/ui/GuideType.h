/*
 * Numbers the things a guide overlay can point at, with explicit 32-bit values from 0 to 11
 * without gaps.
 */
#pragma once
// What a guide overlay highlights.
#include <cstdint>

enum class GuideType : int32_t {
    Cashout_Cash = 0,
    Cashout_Amazon = 1,
    PlayGame = 2,
    GameGuide_ClickCard = 3,
    GameGuide_ExtraProp = 4,
    Unlock_Task = 5,
    Unlock_Giveaways = 6,
    NewPlayer_CashOut1 = 7,
    NewPlayer_CashOut2 = 8,
    Touch_CashCard = 9,
    Cashout_Touch = 10,
    Cashout_Touch2 = 11,
};
