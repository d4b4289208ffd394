#pragma once
// A cash-out task changed state.
#include <cstdint>

enum class TCashOutTaskType : int32_t;
class CashOutTaskData;

struct RefreshCashOutTaskStateEvent {
    ::TCashOutTaskType Type{};
    CashOutTaskData* NewData = nullptr;
};
