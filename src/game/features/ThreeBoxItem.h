#pragma once
// One box of the three-box draw: a closed box ("Box", with its ad mark "Box/AdIcon" and the
// pointing hand "Box/hand"), the reward it holds ("Reward/Icon", "Reward/Num") and the opening
// animation ("Anim", the skeletal animation "run"). A box is open while "Box" is hidden.
//
// A tap on a closed box opens it: for free without the ad mark, for a rewarded video with it.
// Opening blocks the touches, plays "run", shows the reward kOpenSeconds later, pays it (gold,
// cash and gift-card points fly from the reward's icon) and calls the box's callback.
#include "game/core/Reward.h"

#include "engine/scene/Component.h"

#include <functional>

namespace engine {
class GameObject;
class SkeletonAnimator;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class ThreeBoxItem : public engine::Component {
    ENGINE_COMPONENT(ThreeBoxItem)
public:
    static constexpr float kOpenSeconds = 1.4f;
    static constexpr const char* kAnimation = "run";
    static constexpr const char* kVideoDes = "看广告获得3宝箱奖励";
    static constexpr const char* kAdSys = "box3";
    static constexpr const char* kUiName = "UI_ThreeBox";

    ThreeBoxItem() = default;
    ThreeBoxItem(const ThreeBoxItem& other) : Component(other) {}

    // Closed, holding `num` of `reward`, no ad mark; `cb` runs after each opening.
    void SetData(Reward reward, int num, std::function<void()> cb);
    // The reward shown and the box hidden, without paying (the reveal before the shuffle).
    void ShowOpen();
    void ShowClosed();
    // The ad mark and the hand, on a box that now costs a video.
    void SetNeedsVideo(bool needsVideo);
    // Opens the box now (no video asked), pays and calls back.
    void Open();
    void OnClick();
    // Stops the box's moves and an opening under way (nothing is paid); whether one was.
    bool StopOpening();

    bool IsOpen() const;
    bool NeedsVideo() const;
    bool IsOpening() const { return mOpening; }
    Reward reward() const { return mReward; }
    int num() const { return mNum; }

    void OnDestroy() override;

private:
    void FindWidgets();
    void Pay();

    engine::ui::Image* mIcon = nullptr;
    engine::ui::Text* mNumText = nullptr;
    engine::GameObject* mBox = nullptr;
    engine::GameObject* mAdIcon = nullptr;
    engine::GameObject* mHand = nullptr;
    engine::GameObject* mAnim = nullptr;
    Reward mReward = Reward::Gold;
    int mNum = 0;
    std::function<void()> mCb;
    bool mFound = false;
    bool mOpening = false;
};
