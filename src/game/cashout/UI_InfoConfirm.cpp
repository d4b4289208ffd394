/*
 * Shows the chosen account for a last check and acts on the answer. OnShow keeps a copy of the
 * payload in mData, since the buttons are pressed after the call has returned; OnConfirm and
 * OnChange both work from that copy. The account itself is read from the stored record on each
 * show, so an edit made in between is picked up.
 */
#include "game/cashout/UI_InfoConfirm.h"

#include "game/cashout/CashOutMethods.h"
#include "game/cashout/CashOutTaskManager.h"
#include "game/cashout/CashOutUtil.h"
#include "game/cashout/UI_NewPlayerEditInfo.h"
#include "game/ui/AudioManager.h"
#include "game/ui/ExtendsUtil.h"
#include "game/ui/ResourceUtil.h"
#include "game/ui/UIManager.h"

#include "engine/core/Assert.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void UI_InfoConfirm::OnInit() {
    const engine::GameObject* root = gameObject();
    mCard = CashOutUtil::Child(root, "Bg/Card");
    mCardImage = ExtendsUtil::Find<engine::ui::Image>(root, "Bg/Card");
    mCardNum = ExtendsUtil::Find<engine::ui::Text>(root, "Bg/Card/Num");
    mAccount = ExtendsUtil::Find<engine::ui::Text>(root, "Bg/Bg/Text");
    ExtendsUtil::AddClickEvent(ExtendsUtil::Find<engine::ui::Button>(root, "Bg/Btn1"), [this] { OnConfirm(); });
    ExtendsUtil::AddClickEvent(ExtendsUtil::Find<engine::ui::Button>(root, "Bg/Btn2"), [this] { OnChange(); });
}

void UI_InfoConfirm::OnShow(const std::any& msg) {
    const auto* data = std::any_cast<UI_InfoConfirmData>(&msg);
    ENGINE_CHECK_MSG(data != nullptr, "UI_InfoConfirm is shown with a UI_InfoConfirmData as payload.");
    // A missing payload falls back to the defaults: a cash method and no request.
    mData = data ? *data : UI_InfoConfirmData{};
    AudioManager::Instance().PlayShowWindow();

    const auto& cashOut = CashOutTaskManager::Instance().Data;
    const int method = cashOut.CurCashCashOutType;
    CashOutUtil::SetActive(mCard, mData.IsCash);
    // The amount belongs to a request, so it is hidden when the popup only confirms an edited
    // account.
    CashOutUtil::SetActive(mCardNum ? mCardNum->gameObject() : nullptr, mData.Data.has_value());
    if (mData.Data) {
        const CashOutTaskData& task = *mData.Data;
        // A cash task takes its card's value by index; gold shows 10000 hundredths, which is 100.
        const int amount = task.Type == TCashOutTaskType::Cash ? CashOutTaskManager::CardValue(task.Index)
                           : task.Type == TCashOutTaskType::Gold ? GoldTaskAmount
                                                                  : OtherTaskAmount;
        CashOutUtil::SetText(mCardNum, ExtendsUtil::CashShow(amount, true));
    }
    // A negative sprite means the method has no card picture, and the image keeps its current one.
    if (const int card = CashOutMethods::CardSprite(method); card >= 0 && mCardImage) ResourceUtil::SetSprite(mCardImage, card);
    // Before a method is chosen the type is -1, so the check keeps it from indexing the accounts
    // and the line stays blank.
    CashOutUtil::SetPlayerText(mAccount, CashOutMethods::IsMethod(method) ? cashOut.CashOutInfos[static_cast<size_t>(method)] : "");
}

void UI_InfoConfirm::OnChange() {
    CloseSelfImmediate();
    UIManager::ShowUI<UI_NewPlayerEditInfo>(mData);
}

void UI_InfoConfirm::OnConfirm() {
    CloseSelfImmediate();
    // Without a request, confirming only closes the popup.
    if (!mData.Data) return;
    CashOutTaskManager::Instance().StartRequest(mData.Data->Type, mData.Data->Index);
}
