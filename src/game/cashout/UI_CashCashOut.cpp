/*
 * Runs the cash-out list screen. OnInit builds the rows and keeps their items in mItems; OnShow
 * places them again, fills them from the task manager and listens for account and balance changes
 * until OnHide. The account line and the row logos share one fallback for the method to show, so
 * they agree before the player has chosen one. Row order is fixed by RefreshList and has to match
 * the count in RowCount.
 */
#include "game/cashout/UI_CashCashOut.h"

#include "game/cashout/CashCashOutItem.h"
#include "game/cashout/CashOutMethods.h"
#include "game/cashout/CashOutTaskManager.h"
#include "game/cashout/CashOutUtil.h"
#include "game/cashout/UI_History.h"
#include "game/cashout/UI_InfoConfirmData.h"
#include "game/cashout/UI_NewPlayerEditInfo.h"
#include "game/config/LanguageManager.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEvents.h"
#include "game/ui/ExtendsUtil.h"
#include "game/ui/UIManager.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// The method the list shows: the chosen one, else the first one offered.
int ShownMethod() {
    const int chosen = CashOutTaskManager::Instance().Data.CurCashCashOutType;
    if (chosen >= 0) return chosen;
    const auto offered = CashOutMethods::OfferedCashMethods();
    // Gives -1 when nothing is offered; SetLogo ignores that value and ShowAccount then falls back
    // to the prompt text.
    return offered.empty() ? -1 : static_cast<int>(offered.front());
}

}  // namespace

void UI_CashCashOut::OnInit() {
    const engine::GameObject* root = gameObject();
    mAccountLogo = ExtendsUtil::Find<engine::ui::Image>(root, "1/Top2/Edit/Logo");
    mAccountText = ExtendsUtil::Find<engine::ui::Text>(root, "1/Top2/Edit/Text");
    mBalance = ExtendsUtil::Find<engine::ui::Text>(root, "1/Top2/Num");
    ExtendsUtil::AddClickEvent(ExtendsUtil::Find<engine::ui::Button>(root, "Top/BackBtn"), [this] { CloseSelf(); });
    ExtendsUtil::AddClickEvent(ExtendsUtil::Find<engine::ui::Button>(root, "Top/History"), [] { UIManager::ShowUI<UI_History>(); });
    ExtendsUtil::AddClickEvent(ExtendsUtil::Find<engine::ui::Button>(root, "1/Top2/Edit"),
                               [] { UIManager::ShowUI<UI_NewPlayerEditInfo>(UI_InfoConfirmData{.IsCash = true}); });

    // One row per cash card, one for the gold exchange, one for the gem card.
    mRowTemplate = CashOutUtil::Child(root, "1/List/Content/CardItem");
    // StackRows returns the rows in list order, so mItems[i] is the i-th row from the top. Without
    // a template it returns none and mItems stays empty.
    for (engine::GameObject* row : CashOutUtil::StackRows(mRowTemplate, RowCount(), kRowGap)) {
        auto* item = row->GetComponent<CashCashOutItem>();
        // The component is added only when the template does not already carry one, so a row never
        // ends up with two.
        if (!item) item = row->AddComponent<CashCashOutItem>();
        item->FindWidgets();
        mItems.push_back(item);
    }
}

int UI_CashCashOut::RowCount() {
    // The 2 stands for the gold row and the gem row: 5 cash tasks make 7 rows.
    return static_cast<int>(CashOutTaskManager::Instance().GetTasks(TCashOutTaskType::Cash).size()) + 2;
}

void UI_CashCashOut::OnShow(const std::any&) {
    CashOutUtil::StackRows(mRowTemplate, RowCount(), kRowGap);  // placed again now that the screen has its size
    // This handler and the balance one capture this, so both registrations are undone in OnHide.
    ExtendsUtil::RegisterEvent<UpdateCashoutInfoEvent>(this, [this](const UpdateCashoutInfoEvent&) { ShowAccount(true); });
    RefreshList();
    ShowBalance();
    ExtendsUtil::RegisterEvent<UpdateCashEvent>(this, [this](const UpdateCashEvent&) { ShowBalance(); });
}

void UI_CashCashOut::OnHide() {
    ExtendsUtil::UnRegisterEvent<UpdateCashoutInfoEvent>(this);
    ExtendsUtil::UnRegisterEvent<UpdateCashEvent>(this);
}

void UI_CashCashOut::RefreshList() {
    ShowAccount(false);
    const int logo = ShownMethod();
    auto& cashOut = CashOutTaskManager::Instance();
    size_t row = 0;
    // Hands out the items one by one and gives null once they run out, so a task list longer than
    // the rows built in OnInit leaves the surplus tasks undrawn instead of reading past the end.
    auto next = [this, &row]() -> CashCashOutItem* { return row < mItems.size() ? mItems[row++] : nullptr; };
    for (const CashOutTaskData& task : cashOut.GetTasks(TCashOutTaskType::Cash))
        if (CashCashOutItem* item = next()) item->Init(TCashOutTaskType::Cash, task.Index, logo);
    // The index is 0 because the gold list holds exactly one task.
    if (CashCashOutItem* item = next()) item->Init(TCashOutTaskType::Gold, 0, logo);
    if (CashCashOutItem* item = next()) item->InitGemItem(logo);
}

// The account line. After a change of the chosen method an empty account reads "Add your
// account" in the words of the cash popup; on show, in the words of the task list.
void UI_CashCashOut::ShowAccount(bool afterChange) {
    const auto& data = CashOutTaskManager::Instance().Data;
    // After a change only the method actually chosen counts; the first offered one stands in for
    // it only when the screen is filled.
    const int method = afterChange ? data.CurCashCashOutType : ShownMethod();
    CashOutUtil::SetLogo(mAccountLogo, method);
    // With no method chosen, the logo and the text both stay as they were.
    if (afterChange && method < 0) return;
    // IsMethod guards the index, since method can be -1 here; an invalid method is treated like an
    // account not yet entered.
    const std::string account = CashOutMethods::IsMethod(method) ? data.CashOutInfos[static_cast<size_t>(method)] : "";
    if (!account.empty()) {
        CashOutUtil::SetPlayerText(mAccountText, account);
        return;
    }
    const LanguageEnum empty = afterChange ? LanguageEnum::GetMoney_Window_Text5 : LanguageEnum::NewRedeem_Task_Text3;
    CashOutUtil::SetText(mAccountText, LanguageManager::Instance().GetString(empty));
}

void UI_CashCashOut::ShowBalance() {
    CashOutUtil::SetText(mBalance, ExtendsUtil::CashShow(GameDataManager::Instance().GetNumByType(Reward::Cash), false));
}
