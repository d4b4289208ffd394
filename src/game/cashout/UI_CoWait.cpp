/*
 * Fills the status popup from a copy of a task passed as payload. The state and step pick the line
 * saying what the request waits for, and the type picks the amount, which appears both alone and
 * inside the first description. Nothing is written back to the task.
 */
#include "game/cashout/UI_CoWait.h"

#include "game/cashout/CashCashOutItem.h"
#include "game/cashout/CashOutTaskManager.h"
#include "game/cashout/CashOutUtil.h"
#include "game/config/LanguageManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/ExtendsUtil.h"

#include "engine/core/Assert.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void UI_CoWait::OnInit() {
    const engine::GameObject* root = gameObject();
    mIcon = ExtendsUtil::Find<engine::ui::Image>(root, "base/Icon");
    mDes1 = ExtendsUtil::Find<engine::ui::Text>(root, "base/Des1");
    mDes2 = ExtendsUtil::Find<engine::ui::Text>(root, "base/Des2");
    mNum = ExtendsUtil::Find<engine::ui::Text>(root, "base/Num");
    ExtendsUtil::AddClickEvent(ExtendsUtil::Find<engine::ui::Button>(root, "base/Btn"), [this] { CloseSelf(); });
}

int UI_CoWait::Amount(const CashOutTaskData& task) {
    switch (task.Type) {
    case TCashOutTaskType::Cash: return CashOutTaskManager::CardValue(task.Index);
    case TCashOutTaskType::Gold: return CashCashOutItem::GoldTaskValue;
    }
    // Reached only when the type holds a number outside the two enum values.
    return OtherTaskAmount;
}

void UI_CoWait::OnShow(const std::any& msg) {
    const auto* task = std::any_cast<CashOutTaskData>(&msg);
    ENGINE_CHECK_MSG(task != nullptr, "UI_CoWait is shown with the request's CashOutTaskData as payload.");
    // Without a task the widgets keep what they showed before, and the close button still works.
    if (!task) return;
    AudioManager::Instance().PlayShowWindow();
    CashOutUtil::SetLogo(mIcon, task->CashOutType);
    const std::string amount = ExtendsUtil::CashShow(Amount(*task), true);
    CashOutUtil::SetText(mNum, amount);
    const auto& language = LanguageManager::Instance();
    CashOutUtil::SetText(mDes1, language.GetString(LanguageEnum::co_wait_des1, {amount}));
    // TaskIndex matters only in the Task state: 1 picks the waiting-day text and any other step
    // the scratched-cards text. Every other state, Review among them, gets the third text.
    const LanguageEnum waitsFor = task->State == TCashOutState::Task
                                      ? (task->TaskIndex == 1 ? LanguageEnum::co_new_des1 : LanguageEnum::co_new_des2)
                                      : LanguageEnum::co_new_des3;
    CashOutUtil::SetText(mDes2, language.GetString(waitsFor));
}
