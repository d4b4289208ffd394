/*
 * Runs one box from closed to paid. SetData fills it and hooks up the tap; a tap leads to Open,
 * directly or after a video, and a delayed call then leads to Pay, which shows the reward, adds it
 * and calls back. Whether the box is open or needs a video is read from the widgets' active state,
 * while mOpening covers the wait in between.
 */
#include "game/features/ThreeBoxItem.h"

#include "game/ads/ADUtil.h"
#include "game/core/GameDataManager.h"
#include "game/rewards/PopupUtil.h"
#include "game/rewards/UIUtil.h"
#include "game/ui/ExtendsUtil.h"

#include "engine/anim/SkeletonAnimator.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ThreeBoxItem::FindWidgets() {
    // SetData may run again for a new round; without this guard each call would add another click
    // handler.
    if (mFound) return;
    mFound = true;
    const engine::GameObject* root = gameObject();
    mIcon = PopupUtil::ImageAt(root, "Reward/Icon");
    mNumText = PopupUtil::TextAt(root, "Reward/Num");
    mBox = PopupUtil::Child(root, "Box");
    mAdIcon = PopupUtil::Child(root, "Box/AdIcon");
    mHand = PopupUtil::Child(root, "Box/hand");
    mAnim = PopupUtil::Child(root, "Anim");
    ExtendsUtil::AddClickEvent(root->GetComponent<engine::ui::Button>(), [this] { OnClick(); });
}

void ThreeBoxItem::SetData(Reward reward, int num, std::function<void()> cb) {
    FindWidgets();
    mReward = reward;
    mNum = num;
    mCb = std::move(cb);
    mOpening = false;
    PopupUtil::SetText(mNumText, UIUtil::GetTextByType(reward, num));
    if (mIcon) mIcon->SetSprite(UIUtil::GetRewardImage(reward));
    SetNeedsVideo(false);
    PopupUtil::SetActive(mAnim, false);
    ShowClosed();
}

void ThreeBoxItem::ShowOpen() {
    // Switches the icon's parent, so the amount beside the icon shows and hides with it.
    if (mIcon) PopupUtil::SetActive(mIcon->gameObject()->parent(), true);
    PopupUtil::SetActive(mBox, false);
}

void ThreeBoxItem::ShowClosed() {
    if (mIcon) PopupUtil::SetActive(mIcon->gameObject()->parent(), false);
    PopupUtil::SetActive(mBox, true);
}

void ThreeBoxItem::SetNeedsVideo(bool needsVideo) {
    PopupUtil::SetActive(mAdIcon, needsVideo);
    PopupUtil::SetActive(mHand, needsVideo);
}

bool ThreeBoxItem::IsOpen() const { return mBox == nullptr || !mBox->activeSelf(); }

bool ThreeBoxItem::NeedsVideo() const { return mAdIcon != nullptr && mAdIcon->activeSelf(); }

void ThreeBoxItem::OnClick() {
    if (IsOpen() || mOpening) return;
    if (!NeedsVideo()) {
        Open();
        return;
    }
    ADUtil::PlayRV([this] { Open(); }, kVideoDes, kAdSys, kUiName, nullptr, false);
}

void ThreeBoxItem::Open() {
    // Checked again here because Open is also called directly and from the video callback, by
    // which time the box may have opened.
    if (IsOpen() || mOpening) return;
    mOpening = true;
    // Neither Pay nor StopOpening lifts this block; it outlasts the opening as far as this class
    // goes.
    UIUtil::DisableTouch(true);
    PopupUtil::SetActive(mBox, false);
    PopupUtil::SetActive(mAnim, true);
    if (auto* skeleton = mAnim ? mAnim->GetComponent<engine::SkeletonAnimator>() : nullptr)
        skeleton->SetAnimation(kAnimation, false);
    // Tied to the game object so that StopOpening and OnDestroy can cancel the payout by killing
    // its tweens.
    engine::Tweens::DelayedCall(kOpenSeconds, [this] { Pay(); }).SetTarget(gameObject());
}

void ThreeBoxItem::Pay() {
    mOpening = false;
    ShowOpen();
    PopupUtil::SetActive(mAnim, false);
    auto& data = GameDataManager::Instance();
    if (mReward == Reward::Gold || mReward == Reward::Cash || mReward == Reward::Amazon)
        data.AddRewardWithAnim(mReward, mNum, PopupUtil::FlyFrom(mIcon ? mIcon->gameObject() : nullptr));
    else
        data.AddReward(mReward, mNum, true);
    // Runs last, so the callback finds the box open, the reward added and IsOpening() false.
    if (mCb) mCb();
}

bool ThreeBoxItem::StopOpening() {
    engine::Tweens::Kill(gameObject());
    const bool wasOpening = mOpening;
    // The box stays hidden and the animation object active; SetData puts both back.
    mOpening = false;
    return wasOpening;
}

void ThreeBoxItem::OnDestroy() { engine::Tweens::Kill(gameObject()); }
