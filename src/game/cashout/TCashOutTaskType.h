#pragma once
// Which list a cash-out task lives in: the one gold exchange, or a cash card.
#include <cstdint>

enum class TCashOutTaskType : int32_t {
    Gold = 0,
    Cash = 1,
};
