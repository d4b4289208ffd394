#pragma once
// The three-box draw, opened when a three-box item reaches the collector: a chest flies from the
// item's place (the payload: the transform it starts from) to the middle of the screen and
// opens, three boxes show their rewards, are covered and shuffled, and the first one opens by
// itself. The other two open for a rewarded video each (the box itself or the claim button,
// which opens a random one). Every opened box, across showings, fills the big prize's bar: the
// tenth pays BigPrizeCash.
//
// Map: creation -> show (the chest's flight) -> the draw -> the reveal and shuffle -> after
// each opening -> hide.
//
// Layout: "Main" (hidden for the chest's first moments) with "Main/Mask" (the dim, a canvas
// group), "Main/Rewards" (the three ThreeBoxItem boxes), "Main/ClaimButton", "Main/CloseBtn",
// "Main/BigReward" ("Icon", "Progress" a filled image, "Text", "NumBg/Num"); "BoxAnim/Anim" (the
// chest, skeletal animation "run"); "Mask" (blocks the input while the boxes move).
#include "game/ui/UIWindowBase.h"

#include "engine/core/Math.h"

#include <array>
#include <functional>

namespace engine {
class GameObject;
class SkeletonAnimator;
class Transform;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class ThreeBoxItem;

class UI_ThreeBox : public UIWindowBase {
    ENGINE_COMPONENT(UI_ThreeBox)
public:
    static constexpr int kBoxes = 3;
    static constexpr int BigPrizeCash = 2000;  // hundredths, after NeedOpenThreeBox opened boxes
    static constexpr std::array<float, kBoxes> kSlotX = {-295.0f, 0.0f, 295.0f};
    // The chest's flight.
    static constexpr float kChestStartScale = 0.6f;
    static constexpr float kMainDelay = 0.3f;
    static constexpr float kFlySeconds = 0.6f;
    static constexpr float kFlyRise = 300.0f;
    static constexpr engine::Vec3 kChestEnd{0.0f, 128.5f, 0.0f};
    static constexpr float kChestOpenSeconds = 1.4f;
    // The reveal and shuffle, each step in seconds.
    static constexpr float kMoveSeconds = 0.2f;
    static constexpr float kShowSeconds = 0.5f;
    static constexpr float kShrinkSeconds = 0.2f;
    static constexpr float kGrowScale = 1.2f;
    static constexpr float kGrowSeconds = 0.2f;
    static constexpr float kSettleSeconds = 0.15f;
    // From the start of the reveal to the free box's arrival in its slot.
    static constexpr float kRevealSeconds =
        kMoveSeconds + kShowSeconds + kShrinkSeconds + kGrowSeconds + kSettleSeconds + kMoveSeconds + kMoveSeconds;
    static constexpr float kAfterOpenSeconds = 0.5f;
    static constexpr const char* kAdSys = "box3";
    static constexpr const char* kClaimVideoDes = "看广告打开宝箱";
    static constexpr const char* kLeaveDes = "离开3宝箱";

    UI_ThreeBox() = default;
    UI_ThreeBox(const UI_ThreeBox& other) : UIWindowBase(other) {}

    bool IsSingle() const override { return true; }
    // No window animation: the chest is the opening.
    void DoShowAnim(std::function<void()> callback) override { UIView::DoShowAnim(std::move(callback)); }
    void DoHideAnim(std::function<void()> callback) override { UIView::DoHideAnim(std::move(callback)); }
    void OnInit() override;
    void SetLanguage() override;
    void OnShow(const std::any& msg) override;
    void OnHide() override;

    void OnClaimClick();
    void OnCloseClick();

    // For the test driver and tests.
    ThreeBoxItem* Box(int i) const { return mRewards[static_cast<size_t>(i)]; }
    int OpenCount() const;
    const char* Phase() const;

private:
    enum class Stage { Flying, Revealing, Choosing, Closing };

    void RefreshProgress();
    void DrawRewards();
    void Reveal();
    void RevealBox(int i, int slot);
    void AfterOpening();
    bool HasClosedBox() const;
    engine::GameObject* Main() const;

    std::array<ThreeBoxItem*, kBoxes> mRewards{};
    engine::GameObject* mMain = nullptr;
    engine::SkeletonAnimator* mAnim = nullptr;
    engine::GameObject* mMask = nullptr;
    engine::GameObject* mRow = nullptr;
    engine::ui::Button* mClaimBtn = nullptr;
    engine::ui::Button* mCloseBtn = nullptr;
    engine::ui::Image* mProgress = nullptr;
    engine::ui::Text* mProgressText = nullptr;
    engine::ui::Image* mBigRewardIcon = nullptr;
    Stage mStage = Stage::Closing;
};
