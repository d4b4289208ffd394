/*
 * Drives one row of the cash-out list from a task looked up by type and index, or from the
 * player's gems when the row has no task. Init and InitGemItem store what the row stands for and
 * go through Show, which starts the handlers and draws the row if it is active; otherwise OnEnable
 * does so later. Refresh redraws everything from the current state, and events lead back to it.
 * FindWidgets has to run first, because it finds the widgets and connects the taps.
 */
#include "game/cashout/CashCashOutItem.h"

#include "game/cashout/CashOutTaskManager.h"
#include "game/cashout/CashOutUtil.h"
#include "game/cashout/UI_CoWait.h"
#include "game/cashout/UI_InfoConfirmData.h"
#include "game/cashout/UI_NewPlayerEditInfo.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEvents.h"
#include "game/core/TimeUtil.h"
#include "game/ui/ExtendsUtil.h"
#include "game/ui/UIManager.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

// The share of `need` already reached, kept within 0 and 1: 20 of 50 gives 0.4, 60 of 50 gives 1.
// A need of zero or less counts as reached, which also avoids dividing by zero.
float Part(int have, int need) {
    return need > 0 ? std::clamp(static_cast<float>(have) / static_cast<float>(need), 0.0f, 1.0f) : 1.0f;
}

}  // namespace

void CashCashOutItem::FindWidgets() {
    const engine::GameObject* root = gameObject();
    mValue = ExtendsUtil::Find<engine::ui::Text>(root, "Value");
    mLogoImage = ExtendsUtil::Find<engine::ui::Image>(root, "Logo");
    mProgress = CashOutUtil::Child(root, "Progress");
    mProgressFill = ExtendsUtil::Find<engine::ui::Image>(root, "Progress/Fill");
    mProgressText = ExtendsUtil::Find<engine::ui::Text>(root, "Progress/Text");
    mGemIcon = CashOutUtil::Child(root, "Progress/Gem");
    mCashIcon = CashOutUtil::Child(root, "Progress/Cash");
    mGoldIcon = CashOutUtil::Child(root, "Progress/Gold");
    mTimeBox = CashOutUtil::Child(root, "Time");
    mTimeText = ExtendsUtil::Find<engine::ui::Text>(root, "Time/Text");
    mCashOutButton = ExtendsUtil::Find<engine::ui::Button>(root, "CashOutBtn");
    // The handlers capture this row, so each copy has to run FindWidgets for itself to get its own
    // taps and widget pointers.
    ExtendsUtil::AddClickEvent(root->GetComponent<engine::ui::Button>(), [this] { OnItemClick(); });
    ExtendsUtil::AddClickEvent(mCashOutButton, [this] { OnCashOutClick(); });
}

void CashCashOutItem::Init(TCashOutTaskType type, int index, int logo) {
    mHasTask = true;
    mType = type;
    mIndex = index;
    Show(logo);
}

void CashCashOutItem::InitGemItem(int logo) {
    mHasTask = false;
    Show(logo);
}

void CashCashOutItem::Show(int logo) {
    // Set before the row is activated, because OnEnable does nothing for a row that is not bound.
    mBound = true;
    mLogo = logo;
    gameObject()->SetActive(true);
    // A row that was already showing gets its new content here. One that is still not active is
    // left to OnEnable.
    if (isActiveAndEnabled()) {
        Listen();
        Refresh();
    }
}

// Looked up afresh on each use and never stored, since the pointer leads into the manager's list
// and may not outlive a change to it. Null for the gem card, without a manager, or for an index
// outside the list. The sign is tested before the cast, which would turn -1 into a huge index.
CashOutTaskData* CashCashOutItem::Task() const {
    if (!mHasTask || !CashOutTaskManager::HasInstance()) return nullptr;
    auto& tasks = CashOutTaskManager::Instance().GetTasks(mType);
    return mIndex >= 0 && static_cast<size_t>(mIndex) < tasks.size() ? &tasks[static_cast<size_t>(mIndex)] : nullptr;
}

// ---- What the row shows ----

void CashCashOutItem::Refresh() {
    const CashOutTaskData* task = Task();
    GameData* data = GameDataManager::UserData();
    // Leaves the row as it was. A missing task is only a reason to stop when the row should have
    // one; the gem card carries on.
    if (data == nullptr || (mHasTask && task == nullptr)) return;

    const bool cash = mHasTask && mType == TCashOutTaskType::Cash;
    // Three cases: the gem card has a fixed value, a cash card takes its value from its place in
    // the list, and any other task shows the gold exchange's value.
    const int value = !mHasTask ? GemItemValue : cash ? CashOutTaskManager::CardValue(mIndex) : GoldTaskValue;
    CashOutUtil::SetText(mValue, ExtendsUtil::CashShow(value, true));
    // Relies on the order of TCashOutState: states after CanCashOut count as started. Such a task
    // shows the method it was started with, if it has one, and not the method chosen now.
    const bool started = task && static_cast<int>(task->State) > static_cast<int>(TCashOutState::CanCashOut);
    CashOutUtil::SetLogo(mLogoImage, started && task->CashOutType >= 0 ? task->CashOutType : mLogo);

    // Back to a bare row first, so nothing from the previous state stays visible. Only
    // ShowTimeLeft starts the timer again, so a row that has left a waiting state stops counting.
    ExtendsUtil::ReleaseTimer(this);
    CashOutUtil::SetActive(mCashOutButton ? mCashOutButton->gameObject() : nullptr, false);
    CashOutUtil::SetActive(mTimeBox, false);
    CashOutUtil::SetActive(mProgress, false);

    const TCashOutState state = task ? task->State : TCashOutState::None;
    switch (state) {
    case TCashOutState::None:
        if (!mHasTask) {
            // Only the bar is limited, not the text: 60 gems show a full bar and "60/50".
            ShowProgress(Part(data->Gem, GemItemNeed), std::to_string(data->Gem) + "/" + std::to_string(GemItemNeed),
                         mGemIcon);
        } else if (cash) {
            const int have = GameDataManager::Instance().GetNumByType(Reward::Cash);
            ShowProgress(Part(have, value), ExtendsUtil::CashShow(have, true) + "/" + ExtendsUtil::CashShow(value, true),
                         mCashIcon);
        } else {
            const int gold = GameDataManager::Instance().GetNumByType(Reward::Gold);
            const int need = CashOutTaskManager::GoldCashOutCost;
            ShowProgress(Part(gold, need), std::to_string(gold) + "/" + std::to_string(need), mGoldIcon);
        }
        break;
    case TCashOutState::CanCashOut:
        CashOutUtil::SetActive(mCashOutButton ? mCashOutButton->gameObject() : nullptr, true);
        break;
    case TCashOutState::Task:
        // Step 1 of the task is a wait and shows the time left. Other steps count AdNum towards
        // TaskNeed, with no icon.
        if (task->TaskIndex == 1) {
            ShowTimeLeft();
        } else {
            ShowProgress(Part(task->AdNum, CashOutTaskManager::TaskNeed),
                         std::to_string(task->AdNum) + "/" + std::to_string(CashOutTaskManager::TaskNeed), nullptr);
        }
        break;
    case TCashOutState::Review:
        ShowTimeLeft();
        break;
    case TCashOutState::NeedGem:
        gameObject()->SetActive(false);  // it is in the history now
        break;
    case TCashOutState::TaskFail:
        break;
    }
}

void CashCashOutItem::ShowProgress(float fill, std::string text, engine::GameObject* icon) {
    CashOutUtil::SetActive(mProgress, true);
    // Shows the one icon that matches and hides the others. With a null icon, the ones found are
    // all hidden.
    for (engine::GameObject* each : {mGemIcon, mCashIcon, mGoldIcon}) CashOutUtil::SetActive(each, each == icon);
    if (mProgressFill) mProgressFill->fillAmount = fill;
    CashOutUtil::SetText(mProgressText, std::move(text));
}

void CashCashOutItem::ShowTimeLeft() {
    CashOutUtil::SetActive(mTimeBox, true);
    // Fetches the task on every tick, so the timer never holds a pointer into the list. If the
    // task is gone, the old text stays.
    auto write = [this] {
        if (const CashOutTaskData* task = Task()) CashOutUtil::SetText(mTimeText, TimeUtil::GetRemainingTimeWithD(task->EndTime));
    };
    // Fills in the text at once, so the row does not wait for the timer with an old time on it.
    // Refresh and StopListening end the timer through the same `this` key.
    write();
    ExtendsUtil::StartTimer(this, 1.0f, -1, write, 1.0f);
}

// ---- Taps ----

void CashCashOutItem::OnItemClick() {
    const CashOutTaskData* task = Task();
    // Other states have no popup, and the gem card has no task, so tapping those does nothing.
    if (task && (task->State == TCashOutState::Task || task->State == TCashOutState::Review))
        UIManager::ShowUI<UI_CoWait>(*task);
}

void CashCashOutItem::OnCashOutClick() {
    const CashOutTaskData* task = Task();
    // The state is checked again at the tap, as it may have changed since the button was drawn.
    if (!task || task->State != TCashOutState::CanCashOut) return;
    // A negative type means that no cash method is chosen yet.
    if (CashOutTaskManager::Instance().Data.CurCashCashOutType < 0)
        UIManager::ShowUI<UI_NewPlayerEditInfo>(UI_InfoConfirmData{.IsCash = true, .Data = *task});
    else
        CashOutTaskManager::Instance().StartRequest(mType, mIndex);
}

// ---- Following the task while shown ----

void CashCashOutItem::OnEnable() {
    if (!mBound) return;
    Listen();
    Refresh();
}

void CashCashOutItem::OnDisable() { StopListening(); }
// The handlers and the timer capture this row, so none may remain once it is destroyed.
void CashCashOutItem::OnDestroy() { StopListening(); }

void CashCashOutItem::Listen() {
    ExtendsUtil::RegisterEvent<RefreshCashOutTaskStateEvent>(this, [this](const RefreshCashOutTaskStateEvent& e) {
        // The event reaches every listening row, so each one picks out its own task by type and
        // index.
        if (!mHasTask || !e.NewData || e.Type != mType || e.NewData->Index != mIndex) return;
        // A task without a method (-1) falls back to the one chosen now.
        mLogo = e.NewData->CashOutType >= 0 ? e.NewData->CashOutType : CashOutTaskManager::Instance().Data.CurCashCashOutType;
        Refresh();
    });
    ExtendsUtil::RegisterEvent<UpdateCashoutInfoEvent>(this, [this](const UpdateCashoutInfoEvent&) {
        // Changes the fallback logo only; a started task with its own method keeps showing that
        // one.
        mLogo = CashOutTaskManager::Instance().Data.CurCashCashOutType;
        Refresh();
    });
}

void CashCashOutItem::StopListening() {
    ExtendsUtil::UnRegisterEvent<RefreshCashOutTaskStateEvent>(this);
    ExtendsUtil::UnRegisterEvent<UpdateCashoutInfoEvent>(this);
    ExtendsUtil::ReleaseTimer(this);
}
