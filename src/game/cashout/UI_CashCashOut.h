#pragma once
// The cash-out list, a full screen on the main layer: the cash balance, the payout account
// (its logo and text; a tap edits it), and one row per cash card, one for the gold exchange and
// one for the gem card (CashCashOutItem). "Top/BackBtn" closes it, "Top/History" opens the
// finished requests.
//
// The shown method is the chosen one, or the first the player's country is offered while none
// is chosen; every row shows its logo until its request fixes its own.
#include "game/ui/UIView.h"

#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class CashCashOutItem;

class UI_CashCashOut : public UIView {
    ENGINE_COMPONENT(UI_CashCashOut)
public:
    static constexpr float kRowGap = 16.0f;

    UI_CashCashOut() { mLayer = UILayers::MainLayer; }
    UI_CashCashOut(const UI_CashCashOut& other) : UIView(other) {}

    UILayers Layer() const override { return UILayers::MainLayer; }
    void OnInit() override;
    void OnShow(const std::any& msg) override;
    void OnHide() override;

    // The rows in order: the cash cards, the gold exchange, the gem card.
    const std::vector<CashCashOutItem*>& Items() const { return mItems; }

private:
    static int RowCount();
    void RefreshList();
    void ShowAccount(bool afterChange);
    void ShowBalance();

    engine::GameObject* mRowTemplate = nullptr;
    std::vector<CashCashOutItem*> mItems;
    engine::ui::Image* mAccountLogo = nullptr;
    engine::ui::Text* mAccountText = nullptr;
    engine::ui::Text* mBalance = nullptr;
};
