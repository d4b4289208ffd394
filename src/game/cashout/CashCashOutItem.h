#pragma once
// One row of the cash-out list: a cash card, the gold exchange or the gem card (which has no
// task). It shows the card's value and payout logo and, by the task's state, its progress
// towards the card (None, and always for the gem card), its cash-out button (CanCashOut), the
// time left (the waiting day and the review, every second) or the scratched cards of the second
// step; a finished request leaves the list for the history.
//
// A tap on a started request opens its status popup; the cash-out button starts the request
// at once when a cash method is chosen, else leads through the account editor first.
//
// While shown, the row follows its task (RefreshCashOutTaskStateEvent) and the chosen method
// (UpdateCashoutInfoEvent); hidden, it holds no handlers and no timer, and catches up when shown.
#include "game/cashout/TCashOutTaskType.h"

#include "engine/scene/Component.h"

#include <string>

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class CashOutTaskData;

class CashCashOutItem : public engine::Component {
    ENGINE_COMPONENT(CashCashOutItem)
public:
    static constexpr int GoldTaskValue = 50000;   // the gold exchange's card, in hundredths
    static constexpr int GemItemValue = 1000000;  // the gem card's value
    static constexpr int GemItemNeed = 50;        // gems the gem card asks for

    CashCashOutItem() = default;
    // A copy looks its widgets up again in its own tree (FindWidgets).
    CashCashOutItem(const CashCashOutItem& other) : Component(other) {}

    // Once, when the list makes its rows.
    void FindWidgets();
    // Shows the task at `index` of `type`'s list, with `logo` the payout method to show while
    // the task has none of its own.
    void Init(TCashOutTaskType type, int index, int logo);
    // Shows the gem card.
    void InitGemItem(int logo);

    bool HasTask() const { return mHasTask; }
    TCashOutTaskType Type() const { return mType; }
    int Index() const { return mIndex; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnItemClick();
    void OnCashOutClick();

private:
    CashOutTaskData* Task() const;
    void Show(int logo);
    void Refresh();
    void ShowProgress(float fill, std::string text, engine::GameObject* icon);
    void ShowTimeLeft();
    void Listen();
    void StopListening();

    bool mBound = false;  // Init or InitGemItem ran
    bool mHasTask = false;
    TCashOutTaskType mType = TCashOutTaskType::Cash;
    int mIndex = 0;
    int mLogo = -1;

    engine::ui::Text* mValue = nullptr;
    engine::ui::Image* mLogoImage = nullptr;
    engine::GameObject* mProgress = nullptr;
    engine::ui::Image* mProgressFill = nullptr;
    engine::ui::Text* mProgressText = nullptr;
    engine::GameObject* mGemIcon = nullptr;
    engine::GameObject* mCashIcon = nullptr;
    engine::GameObject* mGoldIcon = nullptr;
    engine::GameObject* mTimeBox = nullptr;
    engine::ui::Text* mTimeText = nullptr;
    engine::ui::Button* mCashOutButton = nullptr;
};
