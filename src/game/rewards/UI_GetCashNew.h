#pragma once
// The plain cash popup: an amount (hundredths, the payload) and one claim button that pays it.
#include "game/ui/UIWindowBase.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

class UI_GetCashNew : public UIWindowBase {
    ENGINE_COMPONENT(UI_GetCashNew)
public:
    UI_GetCashNew() = default;
    UI_GetCashNew(const UI_GetCashNew& other) : UIWindowBase(other) {}

    void OnInit() override;
    void SetLanguage() override;
    void OnShow(const std::any& msg) override;

    void OnClaim();

private:
    int mAmount = 0;
    bool mPaying = false;
    engine::ui::Text* mNum = nullptr;
    engine::ui::Button* mClaimButton = nullptr;
    engine::GameObject* mIcon = nullptr;
};
