#pragma once
// The payout-account editor, a popup: the methods offered (the country's cash methods, or the
// gift cards) as a row of toggles with their logos, the account field and the confirm and close
// buttons. Switching to another method empties the field. Confirm stores the account as typed
// for the selected method (nothing is stored before): an empty or malformed account gets a tip
// and the editor stays. Shown for a request, it then hands over to the confirmation; otherwise
// it just closes.
//
// Payload: UI_InfoConfirmData.
#include "game/cashout/CashOutEnum.h"
#include "game/cashout/UI_InfoConfirmData.h"
#include "game/ui/UIWindowBase.h"

#include <vector>

namespace engine {
class GameObject;
namespace ui {
class InputField;
class Toggle;
}  // namespace ui
}  // namespace engine

class UI_NewPlayerEditInfo : public UIWindowBase {
    ENGINE_COMPONENT(UI_NewPlayerEditInfo)
public:
    static constexpr int kColumns = 4;   // method toggles to a line
    static constexpr float kGap = 20.0f;
    static constexpr float kTipSeconds = 2.0f;

    UI_NewPlayerEditInfo() = default;
    UI_NewPlayerEditInfo(const UI_NewPlayerEditInfo& other) : UIWindowBase(other) {}

    void OnInit() override;
    void OnShow(const std::any& msg) override;

    // Toggle `position` switched on (the method there becomes the one edited) or off.
    void Select(int position, bool on);
    void OnConfirm();

    // The methods offered, in toggle order, and the one the field belongs to.
    const std::vector<CashOutEnum>& Methods() const { return mMethods; }
    int CurrentMethod() const { return mCurrent; }

private:
    engine::ui::Toggle* ToggleAt(int position) const;
    void ShowMark(int position, bool on);

    UI_InfoConfirmData mData;
    std::vector<CashOutEnum> mMethods;
    std::vector<engine::ui::Toggle*> mToggles;  // wired so far, in position order
    int mCurrent = -1;
    engine::ui::InputField* mInput = nullptr;
    engine::GameObject* mToggleTemplate = nullptr;
};
