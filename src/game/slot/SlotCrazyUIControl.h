#pragma once
// The Virur Oruz display on the table screen: the mode's time left ("Time", the text
// CrazyTime_Tip), the gold and cash collected so far ("Gold/Num", "Cash/Num", with the cash icons
// "Cash/Icon" and "Cash/IconA"), and the tokens held.
//
// Prefab: { "type": "SlotCrazyUIControl" } on the display's root.
#include "game/slot/SlotTokenWidget.h"

namespace engine {
class GameObject;
}

class SlotCrazyUIControl : public SlotTokenWidget {
    ENGINE_COMPONENT(SlotCrazyUIControl)
public:
    engine::GameObject* mCashIcon = nullptr;
    engine::GameObject* mCashIconA = nullptr;
    engine::ui::Text* mTimeText = nullptr;
    engine::ui::Text* mGoldNum = nullptr;
    engine::ui::Text* mCashNum = nullptr;

    SlotCrazyUIControl() = default;
    SlotCrazyUIControl(const SlotCrazyUIControl& other) : SlotTokenWidget(other) {}

    // The time text and the totals, from the record.
    void RefreshTime();
    void RefreshTotals();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool mRegistered = false;
};
