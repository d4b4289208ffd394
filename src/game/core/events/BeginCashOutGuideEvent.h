#pragma once
// The cash popup was hidden: the cash-out guide may start.
#include <cstdint>

enum class GuideType : int32_t;

struct BeginCashOutGuideEvent {
    ::GuideType guideType{};
};
