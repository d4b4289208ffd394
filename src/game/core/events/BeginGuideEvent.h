#pragma once
// The cash tips guide asks the main screen to start a guide.
#include <cstdint>

enum class GuideType : int32_t;

struct BeginGuideEvent {
    ::GuideType GuideType{};
};
