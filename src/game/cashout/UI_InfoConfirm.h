#pragma once
// The account confirmation, a popup: the account of the chosen method and, for a cash method, its
// card with the amount of the request. Confirm starts the request (when there is one); change
// goes back to the editor with the same data.
//
// Payload: UI_InfoConfirmData.
#include "game/cashout/UI_InfoConfirmData.h"
#include "game/ui/UIWindowBase.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UI_InfoConfirm : public UIWindowBase {
    ENGINE_COMPONENT(UI_InfoConfirm)
public:
    static constexpr int GoldTaskAmount = 10000;   // the card amount shown for the gold exchange
    static constexpr int OtherTaskAmount = 50000;  // for a task of any other kind

    UI_InfoConfirm() = default;
    UI_InfoConfirm(const UI_InfoConfirm& other) : UIWindowBase(other) {}

    void OnInit() override;
    void OnShow(const std::any& msg) override;

    void OnConfirm();
    void OnChange();

private:
    UI_InfoConfirmData mData;
    engine::GameObject* mCard = nullptr;
    engine::ui::Image* mCardImage = nullptr;
    engine::ui::Text* mCardNum = nullptr;
    engine::ui::Text* mAccount = nullptr;
};
