#pragma once
// The status of a started request, a popup: the request's payout logo and amount and what it
// waits for (the waiting day, ten scratched cards, or the review). "base/Btn" closes it.
//
// Payload: the request's CashOutTaskData.
#include "game/ui/UIWindowBase.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class CashOutTaskData;

class UI_CoWait : public UIWindowBase {
    ENGINE_COMPONENT(UI_CoWait)
public:
    static constexpr int OtherTaskAmount = 10000;  // the amount shown for a task neither cash nor gold

    UI_CoWait() = default;
    UI_CoWait(const UI_CoWait& other) : UIWindowBase(other) {}

    void OnInit() override;
    void OnShow(const std::any& msg) override;

    // The amount the popup shows for a task (hundredths).
    static int Amount(const CashOutTaskData& task);

private:
    engine::ui::Image* mIcon = nullptr;
    engine::ui::Text* mDes1 = nullptr;
    engine::ui::Text* mDes2 = nullptr;
    engine::ui::Text* mNum = nullptr;
};
