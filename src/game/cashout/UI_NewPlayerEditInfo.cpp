/*
 * Runs the popup in which a player picks a payout method and types the account for it. OnInit
 * looks up the widgets once; OnShow then rebuilds the toggle row from the payload and picks a
 * starting method. From there the toggle listeners feed Select, which moves mCurrent, and
 * OnConfirm reads mCurrent together with the field text. Toggles, cells and mMethods share one
 * position index, so the three must stay in the same order.
 */
#include "game/cashout/UI_NewPlayerEditInfo.h"

#include "game/cashout/CashOutAccount.h"
#include "game/cashout/CashOutMethods.h"
#include "game/cashout/CashOutTaskManager.h"
#include "game/cashout/CashOutUtil.h"
#include "game/cashout/UI_InfoConfirm.h"
#include "game/config/LanguageManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/ExtendsUtil.h"
#include "game/ui/TipsManager.h"
#include "game/ui/UIManager.h"

#include "engine/core/Assert.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

void UI_NewPlayerEditInfo::OnInit() {
    const engine::GameObject* root = gameObject();
    if (engine::GameObject* field = CashOutUtil::Child(root, "Bg/InputField")) {
        mInput = field->GetComponent<engine::ui::InputField>();
        // The limit is the same constant that the malformed-account tip quotes, so the field and
        // the message agree.
        if (mInput) mInput->characterLimit = CashOutAccount::MaxLength;
    }
    mToggleTemplate = CashOutUtil::Child(root, "Bg/CardList/Content/CardItem");
    ExtendsUtil::AddClickEvent(ExtendsUtil::Find<engine::ui::Button>(root, "Bg/Btn1"), [this] { OnConfirm(); });
    ExtendsUtil::AddClickEvent(ExtendsUtil::Find<engine::ui::Button>(root, "Bg/Btn2"), [this] { CloseSelf(); });
}

void UI_NewPlayerEditInfo::OnShow(const std::any& msg) {
    // The pointer form of any_cast gives null on a wrong payload type instead of throwing; an
    // empty UI_InfoConfirmData is then used.
    const auto* data = std::any_cast<UI_InfoConfirmData>(&msg);
    ENGINE_CHECK_MSG(data != nullptr, "UI_NewPlayerEditInfo is shown with a UI_InfoConfirmData as payload.");
    mData = data ? *data : UI_InfoConfirmData{};
    AudioManager::Instance().PlayShowWindow();
    // Text left from an earlier showing is cleared without raising the change event.
    if (mInput) mInput->SetTextWithoutNotify("");
    mMethods = mData.IsCash ? CashOutMethods::OfferedCashMethods() : CashOutMethods::GiftCardMethods();

    const auto cells = CashOutUtil::StackRows(mToggleTemplate, static_cast<int>(mMethods.size()), kGap, kColumns);
    // Starts at the count already wired, so a later showing adds no second listener to a cell.
    // With 3 toggles wired and 5 cells, only positions 3 and 4 are handled. This relies on a
    // position keeping its cell between showings.
    for (size_t i = mToggles.size(); i < cells.size(); ++i) {
        auto* toggle = cells[i]->GetComponent<engine::ui::Toggle>();
        if (toggle) {
            const int position = static_cast<int>(i);
            toggle->onValueChanged.AddListener([this, position](bool on) {
                if (on) AudioManager::Instance().PlayBtnOn();
                Select(position, on);
            });
        }
        // Pushed even when null, because skipping an entry would shift the later toggles off their
        // positions.
        mToggles.push_back(toggle);
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        // Switching off without notify keeps the listeners quiet, so the reset plays no sound and
        // does not run Select; the mark must then be hidden by hand.
        if (engine::ui::Toggle* toggle = ToggleAt(static_cast<int>(i))) toggle->SetIsOnWithoutNotify(false);
        ShowMark(static_cast<int>(i), false);
        CashOutUtil::SetLogo(ExtendsUtil::Find<engine::ui::Image>(cells[i], "Icon"), static_cast<int>(mMethods[i]));
    }

    // The chosen cash method starts selected (the first offered when it is not among them).
    int initial = 0;
    if (mData.IsCash) {
        const auto chosen = static_cast<CashOutEnum>(CashOutTaskManager::Instance().Data.CurCashCashOutType);
        if (auto it = std::find(mMethods.begin(), mMethods.end(), chosen); it != mMethods.end())
            initial = static_cast<int>(it - mMethods.begin());
    }
    // With no methods mCurrent is -1, which makes OnConfirm return at once.
    mCurrent = mMethods.empty() ? -1 : static_cast<int>(mMethods[static_cast<size_t>(initial)]);
    if (engine::ui::Toggle* toggle = ToggleAt(initial)) toggle->SetIsOnWithoutNotify(true);
    ShowMark(initial, true);
}

// Gives null both for a position out of range and for a cell that has no Toggle, so callers need a
// single check.
engine::ui::Toggle* UI_NewPlayerEditInfo::ToggleAt(int position) const {
    return position >= 0 && static_cast<size_t>(position) < mToggles.size() ? mToggles[static_cast<size_t>(position)]
                                                                             : nullptr;
}

void UI_NewPlayerEditInfo::ShowMark(int position, bool on) {
    if (engine::ui::Toggle* toggle = ToggleAt(position))
        CashOutUtil::SetActive(toggle->gameObject()->Find("Background/Icon"), on);
}

void UI_NewPlayerEditInfo::Select(int position, bool on) {
    ShowMark(position, on);
    // Switching off only hides the mark; the method stays current until another one is switched
    // on. The range check matters because a listener keeps its position while mMethods may be
    // shorter in a later showing.
    if (!on || position < 0 || static_cast<size_t>(position) >= mMethods.size()) return;
    if (mInput) mInput->SetText("");  // an account typed for one method is not another's
    mCurrent = static_cast<int>(mMethods[static_cast<size_t>(position)]);
}

void UI_NewPlayerEditInfo::OnConfirm() {
    // Without a method or a field there is nothing to store, so the press has no effect.
    if (mCurrent < 0 || !mInput) return;
    const std::string account = mInput->text();
    switch (CashOutAccount::Check(account)) {
    case CashOutAccount::Problem::Empty:
        TipsManager::Instance().ShowTips(LanguageManager::Instance().GetString(LanguageEnum::account_err_tips), kTipSeconds);
        return;
    case CashOutAccount::Problem::Malformed:
        TipsManager::Instance().ShowTips(LanguageManager::Instance().GetString(LanguageEnum::account_format_tips,
                                                                              {std::to_string(CashOutAccount::MaxLength)}),
                                         kTipSeconds);
        return;
    case CashOutAccount::Problem::None:
        break;
    }
    // Reached only for an account that passed the check; both other outcomes return above and
    // leave the popup open.
    CashOutTaskManager::Instance().SaveCashOutInfo(static_cast<CashOutEnum>(mCurrent), account);
    if (!mData.Data) {
        CloseSelf();
        return;
    }
    CloseSelfImmediate();
    UIManager::ShowUI<UI_InfoConfirm>(mData);
}
