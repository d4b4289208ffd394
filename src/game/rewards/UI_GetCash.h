#pragma once
// The cash and gift-card popup. A video claim pays five times the amount after a rewarded video;
// declining (no-thanks or close) asks for an interstitial and pays half. A plain claim (a new
// player's or a social reward, or a player's very first gift-card points) pays the amount at
// once. Whatever path runs, it pays once: the buttons go away as the payout starts.
#include "game/rewards/UIGetCashData.h"
#include "game/ui/UIView.h"

#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UI_GetCash : public UIView {
    ENGINE_COMPONENT(UI_GetCash)
public:
    static constexpr int AD_RATE = 5;
    static constexpr float kBarFillSeconds = 1.0f;
    static constexpr float kIconGap = 20.0f;

    UI_GetCash() { mLayer = UILayers::PopupLayer; }
    UI_GetCash(const UI_GetCash& other) : UIView(other) {}

    UILayers Layer() const override { return UILayers::PopupLayer; }
    void OnInit() override;
    void SetLanguage() override;
    void OnShow(const std::any& msg) override;
    void OnHide() override {}
    void Update() override;

    // The buttons' handlers (public for the tests that press twice).
    void OnClaim();
    void OnDecline();

    bool IsPlainClaim() const { return mPlainClaim; }
    bool IsPaying() const { return mPaying; }
    const UIGetCashData& Data() const { return mData; }

private:
    engine::Routine VideoPayout();
    engine::Routine HalfPayout();
    void Pay(int amount);
    void Close();
    std::string AmountText(int amount) const;
    void HideButtons();

    UIGetCashData mData;
    bool mPlainClaim = false;
    bool mPaying = false;
    // The cash bar of the cash group: p runs from 0 to 1 over a second.
    float mBarProgress = 1.0f;
    int mBarTarget = 0;
    int mBarEnd = 0;

    engine::ui::Image* mLogo = nullptr;
    engine::ui::Text* mAmountText = nullptr;
    engine::ui::Image* mCard = nullptr;
    engine::GameObject* mCashGroup = nullptr;
    engine::ui::Text* mCashCaption = nullptr;
    engine::ui::Image* mProgressImage = nullptr;
    engine::ui::Text* mProgressText = nullptr;
    engine::GameObject* mAmazonCaption = nullptr;
    engine::ui::Button* mClaimButton = nullptr;
    engine::GameObject* mAdIcon = nullptr;
    engine::ui::Text* mClaimLabel = nullptr;
    engine::GameObject* mTag = nullptr;
    engine::ui::Button* mCloseButton = nullptr;
    engine::ui::Button* mNoThanksButton = nullptr;
    engine::GameObject* mUnderLine = nullptr;
    engine::GameObject* mNewPlayerTitle = nullptr;
    engine::ui::Image* mPayIcon = nullptr;
    engine::ui::Text* mRate = nullptr;
};
