#pragma once
// A guide overlay was hidden.
#include <cstdint>

enum class GuideType : int32_t;

struct GuideEndEvent {
    ::GuideType guideType{};
    bool isClickGuideArea = false;  // the player tapped the highlighted area
};
