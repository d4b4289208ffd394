#pragma once
// The slot machine's token display: the tokens held.
//
// Prefab: { "type": "SlotUIControl" } on an object with the text "Token/Num".
#include "game/slot/SlotTokenWidget.h"

class SlotUIControl : public SlotTokenWidget {
    ENGINE_COMPONENT(SlotUIControl)
public:
    SlotUIControl() = default;
    SlotUIControl(const SlotUIControl& other) : SlotTokenWidget(other) {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
