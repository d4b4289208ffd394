#pragma once
// The prize-fragment popup: a video pays two to five times the fragments (weighted towards two),
// declining asks for an interstitial and pays them once (nothing when none was ready). The won
// picture then flies into the fragment bar that shows the new count against the prize's need.
#include "game/rewards/UIGetRewardData.h"
#include "game/ui/UIView.h"

#include "engine/routine/Routine.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UI_GetReward : public UIView {
    ENGINE_COMPONENT(UI_GetReward)
public:
    static constexpr float kIconGap = 45.0f;
    static constexpr float kPictureScale = 1.8f;
    static constexpr float kRaysTurnSeconds = 3.0f;
    static inline const engine::Vec2 kBarShown{0.0f, 323.0f};
    static inline const engine::Vec2 kBarHidden{-2200.0f, 323.0f};

    // Weights of the video multipliers 2, 3, 4 and 5.
    std::vector<int> mWeights{50, 35, 10, 5};

    UI_GetReward() { mLayer = UILayers::PopupLayer; }
    UI_GetReward(const UI_GetReward& other) : UIView(other), mWeights(other.mWeights) {}

    UILayers Layer() const override { return UILayers::PopupLayer; }
    void OnInit() override;
    void SetLanguage() override;
    void OnShow(const std::any& msg) override;
    void OnHide() override {}

    void OnClaim();
    void OnDecline();
    bool IsPaying() const { return mPaying; }

private:
    void Collect(int multiplier);
    engine::Routine FragmentAnimation(int multiplier);
    void Restore();
    void SetBasicsShown(bool shown);

    UIGetRewardData mData;
    bool mPaying = false;
    engine::Vec2 mPictureHome{0.0f, 0.0f};

    engine::GameObject* mTitle = nullptr;
    engine::GameObject* mRays = nullptr;
    engine::GameObject* mStar = nullptr;
    engine::ui::Image* mPicture = nullptr;
    engine::ui::Text* mName = nullptr;
    engine::ui::Text* mRate = nullptr;
    engine::ui::Button* mClaimButton = nullptr;
    engine::GameObject* mAdIcon = nullptr;
    engine::ui::Text* mClaimLabel = nullptr;
    engine::ui::Button* mCloseButton = nullptr;
    engine::ui::Button* mNoThanksButton = nullptr;
    engine::GameObject* mFragmentBar = nullptr;
    engine::GameObject* mFragmentIcon = nullptr;
    engine::ui::Text* mFragmentNum = nullptr;
};
