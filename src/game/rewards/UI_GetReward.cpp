/*
 * Pays prize fragments and plays the scene in which the won picture flies into the fragment bar.
 * OnClaim and OnDecline each ask for an ad and reach Collect with a multiplier, which closes the
 * mPaying guard and starts FragmentAnimation as a routine. That routine books the reward first,
 * then hides the basic widgets, slides the bar in, moves the picture and closes. Restore undoes
 * what the scene moved or hid, and runs both before a showing and after the scene.
 */
#include "game/rewards/UI_GetReward.h"

#include "game/ads/ADUtil.h"
#include "game/config/DrawRewardBase_Record.h"
#include "game/config/LanguageComponent.h"
#include "game/ui/ExtendsUtil.h"
#include "game/core/GameDataManager.h"
#include "game/config/LanguageManager.h"
#include "game/config/TableStore.h"
#include "game/rewards/PopupUtil.h"
#include "game/rewards/UIUtil.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/routine/Routines.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kVideoDes = "获取实物碎片";
constexpr const char* kDeclineDes = "放弃实物碎片奖励";
constexpr float kBarSlideSeconds = 0.5f;
constexpr float kPictureFlySeconds = 0.3f;
constexpr float kPictureEndScale = 0.2f;

// Relies on the order of the Reward enum: the prizes must stay one unbroken run from Macbook to
// CashCard, both included. A value inserted between them would count as a fragment.
bool IsFragment(Reward reward) {
    const int value = static_cast<int>(reward);
    return value >= static_cast<int>(Reward::Macbook) && value <= static_cast<int>(Reward::CashCard);
}

}  // namespace

void UI_GetReward::OnInit() {
    const engine::GameObject* root = gameObject();
    mTitle = PopupUtil::Child(root, "Main/Title");
    mRays = PopupUtil::Child(root, "Main/Rays");
    mStar = PopupUtil::Child(root, "Main/Star");
    mPicture = PopupUtil::ImageAt(root, "Main/Icon");
    mName = PopupUtil::TextAt(root, "Main/Name");
    mRate = PopupUtil::TextAt(root, "Main/rate");
    mClaimButton = PopupUtil::ButtonAt(root, "Main/ClaimButton");
    mAdIcon = PopupUtil::Child(root, "Main/ClaimButton/ADIcon");
    mClaimLabel = PopupUtil::TextAt(root, "Main/ClaimButton/Claim");
    mCloseButton = PopupUtil::ButtonAt(root, "Main/CloseButton");
    mNoThanksButton = PopupUtil::ButtonAt(root, "Main/NoThanksButton");
    mFragmentBar = PopupUtil::Child(root, "Main/FragmentBar");
    mFragmentIcon = PopupUtil::Child(root, "Main/FragmentBar/Icon");
    mFragmentNum = PopupUtil::TextAt(root, "Main/FragmentBar/Num");
    // Read once at start, before an animation has moved the picture. Restore returns to this
    // position and the flight's target is computed from it.
    if (mPicture) {
        if (auto* rect = mPicture->gameObject()->rectTransform()) mPictureHome = rect->anchoredPosition;
    }
    if (mRays) {
        // Each loop adds another half turn to where the last one ended, and linear easing keeps
        // the speed even across loops. At 3 seconds per 180 degrees, a full turn takes 6 seconds.
        engine::Tweens::LocalRotateBy(mRays->transform(), {0.0f, 0.0f, -180.0f}, kRaysTurnSeconds,
                                      {.ease = engine::Ease::Linear, .loops = -1,
                                       .loopType = engine::LoopType::Incremental});
    }
    ExtendsUtil::AddClickEvent(mClaimButton, [this] { OnClaim(); });
    ExtendsUtil::AddClickEvent(mCloseButton, [this] { OnDecline(); });
    ExtendsUtil::AddClickEvent(mNoThanksButton, [this] { OnDecline(); });
}

void UI_GetReward::SetLanguage() {
    auto* language = gameObject()->GetComponent<LanguageComponent>();
    if (!language) language = gameObject()->AddComponent<LanguageComponent>();
    language->AddTextAndLanguageEnum("Main/Title/Text", LanguageEnum::Module_Giveaways_GetRewardPanel_Title);
    language->AddTextAndLanguageEnum("Main/NoThanksButton/Text", LanguageEnum::No_Thanks);
    language->SetLanguage();
}

void UI_GetReward::OnShow(const std::any& msg) {
    const auto* data = std::any_cast<UIGetRewardData>(&msg);
    ENGINE_CHECK_MSG(data != nullptr, "UI_GetReward is shown with a UIGetRewardData payload.");
    mData = data ? *data : UIGetRewardData{.RewardNum = 0};
    const bool fragment = IsFragment(mData.RewardType);
    ENGINE_CHECK_MSG(fragment, fmt::format("UI_GetReward pays a prize fragment, not {}.", RewardName(mData.RewardType)));
    // If the check lets execution go on, a reward outside the prize range is replaced by a valid
    // prize, so the picture, name and table row below are looked up for a fragment.
    if (!fragment) mData.RewardType = Reward::Macbook;
    mPaying = false;
    // A scene that was cut short would have left the bar out and the buttons hidden, so each
    // showing starts by resetting them. The multiplier text is not covered by Restore and is
    // hidden separately below.
    Restore();
    PopupUtil::SetActive(mRate, false);
    if (mPicture) {
        // The sprite goes in before SetNativeSize, because the size is taken from the sprite and
        // prizes may have pictures of different sizes.
        mPicture->SetSprite(UIUtil::GetRewardImage(mData.RewardType));
        mPicture->SetNativeSize();
        mPicture->gameObject()->transform().localScale = engine::Vec3(kPictureScale);
    }
    PopupUtil::SetText(mName, UIUtil::GetNameByReward(mData.RewardType));
    PopupUtil::SetText(mClaimLabel, LanguageManager::Instance().GetString(LanguageEnum::More_Claim, {"X2~X5"}));
    PopupUtil::SetActive(mAdIcon, true);
    PopupUtil::SetClickable(mClaimButton, true);
    PopupUtil::SetClickable(mCloseButton, true);
    PopupUtil::SetClickable(mNoThanksButton, true);
    ExtendsUtil::SetCloseButtonDelay(mNoThanksButton, 1.0f);
    ExtendsUtil::SetCloseButtonDelay(mCloseButton, 1.0f);
    if (mAdIcon && mClaimLabel) UIUtil::SetMiddleAnchor(&mAdIcon->transform(), mClaimLabel, kIconGap);
}

void UI_GetReward::OnClaim() {
    if (mPaying) return;
    // The index drawn from mWeights, 0 to 3, becomes a multiplier of 2 to 5: index 2 gives x4. The
    // weights 50, 35, 10 and 5 add up to 100, so x2 has a 50 in 100 share. A longer weight list
    // would go past the "X2~X5" that OnShow puts on the button.
    ADUtil::PlayRV([this] { Collect(2 + UIUtil::GetIndexByWeight(mWeights)); }, kVideoDes,
                   UIUtil::GetAdSysByOpenType(mData.OpenBy), PanelName(), nullptr, false);
}

void UI_GetReward::OnDecline() {
    if (mPaying) return;
    // The first callback pays the plain amount. The second leaves without paying, and sets the
    // guard so that a press or callback arriving afterwards cannot start a payout.
    ADUtil::PlayIV([this] { Collect(1); }, kDeclineDes, UIUtil::GetAdSysByOpenType(mData.OpenBy), PanelName(),
                   [this] {
                       if (mPaying) return;
                       mPaying = true;
                       CloseSelf();
                   },
                   false);
}

void UI_GetReward::Collect(int multiplier) {
    if (mPaying) return;
    // Closed before the routine starts, since the routine spans many frames and a second one would
    // add the fragments again.
    mPaying = true;
    engine::Routines::Start(this, FragmentAnimation(multiplier));
}

engine::Routine UI_GetReward::FragmentAnimation(int multiplier) {
    GameDataManager& dataMgr = GameDataManager::Instance();
    // Booked before the first wait, so the reward does not depend on the animation reaching its
    // end, and the count read below already includes it. With 10 held, a reward of 2 at x3 and a
    // need of 50, the bar reads "16/50".
    dataMgr.AddReward(mData.RewardType, mData.RewardNum * multiplier);
    const auto* row = TableStore::GetRecord<DrawRewardBase_Record>(std::string(RewardName(mData.RewardType)));
    if (!row) engine::Log::Error("UI_GetReward: no DrawRewardBase row {}; the bar shows no need", RewardName(mData.RewardType));
    PopupUtil::SetText(mFragmentNum, std::to_string(dataMgr.GetNumByType(mData.RewardType)) + "/" +
                                         std::to_string(row ? row->Need() : 0));
    SetBasicsShown(false);
    // A declined offer has multiplier 1 and skips both the pop and its wait, going straight to the
    // bar.
    if (multiplier > 1) {
        PopupUtil::PopMultiplier(mRate, "x" + std::to_string(multiplier));
        co_await engine::Seconds(PopupUtil::kPopSeconds);
    }
    if (mFragmentBar) engine::Tweens::AnchorPos(*mFragmentBar, kBarShown, kBarSlideSeconds);
    // The wait matches the slide time. The gap below is measured from the bar's icon, so the bar
    // must have arrived; measured earlier, the picture would head for a point off to the left.
    co_await engine::Seconds(kBarSlideSeconds);
    if (mPicture && mFragmentIcon) {
        // Both lie on the canvas unscaled, so the gap between them on the canvas is the move.
        engine::GameObject& picture = *mPicture->gameObject();
        // The gap is added to the picture's home because the tween takes an anchored position, not
        // a canvas one. With a gap of (-200, 300) and a home of (0, 50), the picture ends at
        // (-200, 350).
        const engine::Vec3 gap = PopupUtil::FlyFrom(mFragmentIcon) - PopupUtil::FlyFrom(&picture);
        engine::Tweens::AnchorPos(picture, mPictureHome + engine::Vec2{gap.x, gap.y}, kPictureFlySeconds);
        engine::Tweens::Scale(picture.transform(), kPictureEndScale, kPictureFlySeconds);
    }
    co_await engine::Seconds(kPictureFlySeconds);
    CloseSelf();
    Restore();
}

// Step 7 of the fragment animation, and where each show starts from.
void UI_GetReward::Restore() {
    if (mPicture) {
        engine::GameObject* picture = mPicture->gameObject();
        engine::Tweens::Kill(&picture->transform());
        if (auto* rect = picture->rectTransform()) rect->anchoredPosition = mPictureHome;
        picture->transform().localScale = engine::Vec3(kPictureScale);
    }
    if (mFragmentBar) {
        // The tween is stopped before the position is set, otherwise a slide still running would
        // pull the bar back into view.
        engine::Tweens::Kill(mFragmentBar);
        if (auto* rect = mFragmentBar->rectTransform()) rect->anchoredPosition = kBarHidden;
    }
    SetBasicsShown(true);
}

// Switches the widgets that step aside for the scene. The picture, the multiplier text and the
// fragment bar are left out because they take part in it.
void UI_GetReward::SetBasicsShown(bool shown) {
    PopupUtil::SetActive(mName, shown);
    PopupUtil::SetActive(mClaimButton, shown);
    PopupUtil::SetActive(mCloseButton, shown);
    PopupUtil::SetActive(mNoThanksButton, shown);
    PopupUtil::SetActive(mTitle, shown);
    PopupUtil::SetActive(mRays, shown);
    PopupUtil::SetActive(mStar, shown);
}
