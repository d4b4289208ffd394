/*
 * Runs a popup that offers one more slot spin for watching a video. OnInit looks up the widgets by
 * path and wires the two buttons, and OnShow plays the window sound and restarts the animation.
 * From there control leaves by one of two ways: OnClaim ties closing and the reward to the video's
 * callback, while OnClose closes at once and then asks for the other kind of ad. Both label their
 * ad request with the window object's name.
 */
#include "game/slot/UI_RunSlotAgain.h"

#include "game/ads/ADUtil.h"
#include "game/ads/TAdSystem.h"
#include "game/config/LanguageComponent.h"
#include "game/core/GameDataManager.h"
#include "game/core/Reward.h"
#include "game/rewards/PopupUtil.h"
#include "game/rewards/UIUtil.h"
#include "game/ui/AudioManager.h"
#include "game/ui/ExtendsUtil.h"

#include "engine/anim/SkeletonAnimator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void UI_RunSlotAgain::OnInit() {
    const engine::GameObject* root = gameObject();
    mCliamBtn = PopupUtil::ButtonAt(root, "Main/Btn");
    mCloseBtn = PopupUtil::ButtonAt(root, "Main/Close");
    mAdIcon = PopupUtil::Child(root, "Main/Btn/ADIcon");
    mClaimLabel = PopupUtil::TextAt(root, "Main/Btn/Claim");
    mAnim = PopupUtil::Child(root, "Main/mid/Anim");
    ExtendsUtil::AddClickEvent(mCliamBtn, [this] { OnClaim(); });
    ExtendsUtil::AddClickEvent(mCloseBtn, [this] { OnClose(); });
    // Without a label there is nothing to line up, so the call is skipped; a missing icon is
    // passed on as null.
    if (mClaimLabel) UIUtil::SetMiddleAnchor(mAdIcon ? &mAdIcon->transform() : nullptr, mClaimLabel, kIconGap);
}

void UI_RunSlotAgain::SetLanguage() {
    auto* language = gameObject()->GetComponent<LanguageComponent>();
    if (!language) language = gameObject()->AddComponent<LanguageComponent>();
    language->AddTextAndLanguageEnum("Main/Title/Text", LanguageEnum::SlotAgain_Title);
    language->AddTextAndLanguageEnum("Main/Tip", LanguageEnum::SlotAgain_Tip);
    language->AddTextAndLanguageEnum("Main/Btn/Claim", LanguageEnum::Spin);
    language->SetLanguage();
}

void UI_RunSlotAgain::OnShow(const std::any&) {
    AudioManager::Instance().PlayShowWindow();
    if (mAnim)
        if (auto* skeleton = mAnim->GetComponent<engine::SkeletonAnimator>()) skeleton->Restart();
}

void UI_RunSlotAgain::OnClaim() {
    const std::string name = gameObject()->name();
    ADUtil::PlayRV(
        [this] {
            // The window closes only when this callback runs, so it stays open while the video
            // plays. After closing, only the data manager singleton is used, no member of the
            // window.
            CloseSelf();
            GameDataManager::Instance().AddReward(Reward::SlotNum, 1, true);  // the spin plays by itself
        },
        name + " RV", TAdSystem::game, name, nullptr, false);
}

void UI_RunSlotAgain::OnClose() {
    // The name is copied before CloseSelf so that the ad request after it need not touch the
    // closed window.
    const std::string name = gameObject()->name();
    CloseSelf();
    ADUtil::PlayIV(nullptr, name + " IV", TAdSystem::game, name, nullptr, false);
}
