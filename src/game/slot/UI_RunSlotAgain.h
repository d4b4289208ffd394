#pragma once
// The spin-again offer after a miss: a rewarded video gives one more spin (which then plays by
// itself); closing the offer costs an interstitial at most and gives nothing.
#include "game/ui/UIWindowBase.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

class UI_RunSlotAgain : public UIWindowBase {
    ENGINE_COMPONENT(UI_RunSlotAgain)
public:
    static constexpr float kIconGap = 20.0f;

    UI_RunSlotAgain() = default;
    UI_RunSlotAgain(const UI_RunSlotAgain& other) : UIWindowBase(other) {}

    void OnInit() override;
    void SetLanguage() override;
    void OnShow(const std::any& msg) override;

    void OnClaim();
    void OnClose();

    engine::ui::Button* mCliamBtn = nullptr;
    engine::ui::Button* mCloseBtn = nullptr;

private:
    engine::GameObject* mAdIcon = nullptr;
    engine::ui::Text* mClaimLabel = nullptr;
    engine::GameObject* mAnim = nullptr;
};
