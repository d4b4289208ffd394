#pragma once
// The out-of-tokens panel: 50 tokens for a rewarded video or for 100 gold (a cash price exists
// but its button stays hidden). Granting shows the thank-you state, turns the token coin and
// hands it to the main screen (DoAddTokenEvent), which flies it to the token counter and adds
// the tokens. The window grows out of "FromPos" and shrinks back into it.
#include "game/ui/UIWindowBase.h"

#include "engine/core/Math.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

class UI_GetToken : public UIWindowBase {
    ENGINE_COMPONENT(UI_GetToken)
public:
    static constexpr int RewardNum = 50;
    static constexpr int kGoldPrice = 100;
    static constexpr int kCashPrice = 10000;
    static constexpr float kOpenSeconds = 0.3f;
    static constexpr float kCloseSeconds = 0.15f;
    static constexpr float kTurnSeconds = 1.0f;
    static constexpr float kTipSeconds = 2.0f;

    UI_GetToken() = default;
    UI_GetToken(const UI_GetToken& other) : UIWindowBase(other) {}

    void OnInit() override;
    void SetLanguage() override;
    void OnShow(const std::any& msg) override;
    void DoShowAnim(std::function<void()> callback) override;
    void DoHideAnim(std::function<void()> callback) override;

    void OnVideo();
    void OnGold();
    void OnCash();
    void OnClose();
    bool IsGranting() const { return mGranting; }
    void Update() override;

private:
    void Grant();
    void RefreshOffer();

    bool mGranting = false;
    int mShownCards = -1, mShownCountdown = -1;  // what the offer's texts were last written for
    engine::GameObject* mContent = nullptr;
    engine::GameObject* mOffer = nullptr;
    engine::GameObject* mGet = nullptr;
    engine::GameObject* mIcon = nullptr;
    engine::GameObject* mIcon2 = nullptr;
    engine::GameObject* mMask = nullptr;
    engine::GameObject* mFromPos = nullptr;
    engine::ui::Button* mAdButton = nullptr;
    engine::ui::Button* mGoldButton = nullptr;
    engine::ui::Button* mCashButton = nullptr;
    engine::ui::Button* mCloseButton = nullptr;
    engine::Vec2 mContentHome{0.0f, 0.0f};
};
