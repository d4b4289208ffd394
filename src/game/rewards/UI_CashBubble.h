#pragma once
// The cash-bubble popup. A player's first bubble is a free claim of 1000 (500 in group B); every
// later bubble, 800..1200 (400..600), is either a video for double or nothing.
#include "game/ui/UIWindowBase.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

class UI_CashBubble : public UIWindowBase {
    ENGINE_COMPONENT(UI_CashBubble)
public:
    static constexpr int kFirstAmount = 1000;
    static constexpr int kMinAmount = 800;
    static constexpr int kMaxAmount = 1200;
    static constexpr int kFirstAmountB = 500;
    static constexpr int kMinAmountB = 400;
    static constexpr int kMaxAmountB = 600;
    static constexpr float kIconGap = 20.0f;
    static constexpr const char* kAdSys = "cash bubble";

    int Rate = 2;

    UI_CashBubble() = default;
    UI_CashBubble(const UI_CashBubble& other) : UIWindowBase(other), Rate(other.Rate) {}

    void OnInit() override;
    void SetLanguage() override;
    void OnShow(const std::any& msg) override;

    void OnClaim();
    void OnClose();

    int Amount() const { return mAmount; }
    bool NeedsVideo() const { return mNeedAd; }

private:
    void Pay(int amount);

    int mAmount = 0;
    bool mNeedAd = false;
    bool mPaying = false;
    engine::ui::Button* mCloseButton = nullptr;
    engine::ui::Button* mClaimButton = nullptr;
    engine::GameObject* mAdIcon = nullptr;
    engine::ui::Text* mClaim = nullptr;
    engine::ui::Text* mNum = nullptr;
    engine::GameObject* mIcon = nullptr;
};
