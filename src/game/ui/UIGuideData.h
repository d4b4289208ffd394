#pragma once
// Payload of the guide overlay: what it guides and the widget to highlight.
#include "game/ui/GuideType.h"

#include "engine/scene/GameObject.h"

struct UIGuideData {
    GuideType Type = GuideType::PlayGame;
    engine::ObjectRef Rect;  // a UI object (with a RectTransform) under the UI canvas
};
