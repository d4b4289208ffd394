/*
 * Runs a draw of three boxes from the chest's flight to the closing of the popup. OnShow draws the
 * rewards, flies the chest in and hands over to Reveal, which shows, covers and shuffles the boxes
 * with tweens and opens the first. AfterOpening, the callback the boxes get in DrawRewards, counts
 * an opening in the player record, offers the remaining boxes for a video and closes the popup
 * when none is left. The count outlives a showing, so the big prize's bar goes on from where the
 * last one stopped. mStage just names the current step for Phase.
 */
#include "game/features/UI_ThreeBox.h"

#include "game/ads/ADUtil.h"
#include "game/analytics/StatisticsManager.h"
#include "game/config/LanguageComponent.h"
#include "game/core/ConstDefine.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/features/FeatureUi.h"
#include "game/features/GameTaskProgress.h"
#include "game/features/ThreeBoxItem.h"
#include "game/rewards/PopupUtil.h"
#include "game/rewards/UIUtil.h"
#include "game/rewards/UI_GetCashNew.h"
#include "game/ui/ExtendsUtil.h"
#include "game/ui/UIManager.h"

#include "engine/anim/SkeletonAnimator.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>
#include <vector>

// ============================================================================================
// Creation
// ============================================================================================

void UI_ThreeBox::OnInit() {
    const engine::GameObject* root = gameObject();
    mMain = PopupUtil::Child(root, "Main");
    mRow = PopupUtil::Child(root, "Main/Rewards");
    mMask = PopupUtil::Child(root, "Mask");
    mClaimBtn = PopupUtil::ButtonAt(root, "Main/ClaimButton");
    mCloseBtn = PopupUtil::ButtonAt(root, "Main/CloseBtn");
    mProgress = PopupUtil::ImageAt(root, "Main/BigReward/Progress");
    mProgressText = PopupUtil::TextAt(root, "Main/BigReward/Text");
    mBigRewardIcon = PopupUtil::ImageAt(root, "Main/BigReward/Icon");
    if (engine::GameObject* chest = PopupUtil::Child(root, "BoxAnim/Anim")) mAnim = chest->GetComponent<engine::SkeletonAnimator>();
    if (mAnim == nullptr) engine::Log::Error("UI_ThreeBox: \"BoxAnim/Anim\" has no SkeletonAnimator; the chest does not open");
    // Boxes are taken in child order, so index 0, the free box, is the row's first child with a
    // ThreeBoxItem. Other children are passed over, and a fourth box would be ignored.
    size_t found = 0;
    if (mRow)
        for (auto& child : mRow->children())
            if (auto* box = child->GetComponent<ThreeBoxItem>(); box && found < mRewards.size()) mRewards[found++] = box;
    ENGINE_CHECK_MSG(found == mRewards.size(), "UI_ThreeBox's asset holds three ThreeBoxItem boxes under Main/Rewards.");

    // The prize is a constant, so its text is set once here and not in OnShow.
    PopupUtil::SetText(PopupUtil::TextAt(root, "Main/BigReward/NumBg/Num"), ExtendsUtil::CashShow(BigPrizeCash, true));
    ExtendsUtil::AddClickEvent(mClaimBtn, [this] { OnClaimClick(); });
    ExtendsUtil::AddClickEvent(mCloseBtn, [this] { OnCloseClick(); });
}

void UI_ThreeBox::SetLanguage() {
    // Takes the component the asset brings or adds one. Both texts are registered before
    // SetLanguage() applies them.
    auto* language = gameObject()->GetComponent<LanguageComponent>();
    if (!language) language = gameObject()->AddComponent<LanguageComponent>();
    language->AddTextAndLanguageEnum("Main/Title/Text", LanguageEnum::DrawBox_Title);
    language->AddTextAndLanguageEnum("Main/ClaimButton/Text", LanguageEnum::ThreeBox_Claim);
    language->SetLanguage();
}

void UI_ThreeBox::OnClaimClick() {
    ADUtil::PlayRV(
        [this] {
            // The choice is made when the video's callback runs, not at the tap, from the boxes
            // closed at that time. One already playing its opening is left out, so the video goes
            // to another.
            std::vector<ThreeBoxItem*> closed;
            for (ThreeBoxItem* box : mRewards)
                if (box && !box->IsOpen() && !box->IsOpening()) closed.push_back(box);
            // Range leaves out its upper end: two closed boxes give index 0 or 1. With none left,
            // nothing opens.
            if (!closed.empty()) closed[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(closed.size())))]->Open();
        },
        kClaimVideoDes, kAdSys, PanelName(), nullptr, false);
}

void UI_ThreeBox::OnCloseClick() {
    // Both callbacks close the popup, so it goes away whichever of them PlayIV calls.
    ADUtil::PlayIV([this] { CloseSelf(); }, kLeaveDes, kAdSys, PanelName(), [this] { CloseSelf(); }, false);
}

// ============================================================================================
// Show: the chest's flight from the item's place
// ============================================================================================

void UI_ThreeBox::OnShow(const std::any& msg) {
    // any_cast on a pointer gives null when the payload has another type. The result is a pointer
    // to the transform pointer, so both levels are tested before the chest's start is read.
    const auto* from = std::any_cast<engine::Transform*>(&msg);
    ENGINE_CHECK_MSG(from != nullptr, "UI_ThreeBox is shown with the transform its chest flies from (an engine::Transform*).");
    GameData* data = GameDataManager::UserData();
    ENGINE_FAIL_COND_MSG(data == nullptr, "UI_ThreeBox is shown after the player record is loaded.");
    mStage = Stage::Flying;

    // Hidden until AfterOpening finds a closed box: a tap during the shuffle could otherwise open
    // one in mid-move.
    PopupUtil::SetActive(mClaimBtn, false);
    StatisticsManager::Instance().SendEnterThreeBoxEvent();
    data->ShowThreeBoxTimes += 1;
    GameTaskProgress::Count(GameTaskProgress::kOpenThreeBox);
    // The mask and the close button swap in AfterOpening, so the button cannot close the popup
    // before the first box has opened.
    PopupUtil::SetActive(mMask, true);
    PopupUtil::SetActive(mCloseBtn, false);
    if (mBigRewardIcon) mBigRewardIcon->SetSprite(UIUtil::GetRewardImage(Reward::CashCard));
    RefreshProgress();

    PopupUtil::SetActive(mMain, false);
    PopupUtil::SetActive(mRow, false);
    engine::Tweens::DelayedCall(kMainDelay, [this] { PopupUtil::SetActive(mMain, true); }).SetTarget(gameObject());
    // The boxes start in the middle, so the reveal's first move spreads them to their places.
    for (ThreeBoxItem* box : mRewards)
        if (box) box->transform().localPosition.x = 0.0f;
    // Drawn before Reveal, whose first step shows the boxes open with what they hold.
    DrawRewards();

    engine::GameObject* chest = mAnim ? mAnim->gameObject() : nullptr;
    // The flight moves and scales the chest's parent; the chest itself plays the animation and is
    // switched off at the end.
    engine::GameObject* flyer = chest ? chest->parent() : nullptr;
    if (chest == nullptr || flyer == nullptr) {
        Reveal();  // no chest to show: straight to the boxes
        return;
    }
    chest->SetActive(true);
    mAnim->timeScale = 0.0f;  // frozen on its first frame until it arrives
    mAnim->SetAnimation(ThreeBoxItem::kAnimation, false);
    engine::Tweens::Kill(flyer);
    // The end place doubles as the start when there is no transform to fly from: the chest then
    // rises and comes back down on the spot while it grows.
    flyer->transform().localPosition = kChestEnd;
    const engine::Transform* start = from ? *from : nullptr;
    if (start != nullptr) {
        // The item may sit in another hierarchy, so its place goes through canvas coordinates into
        // the flyer's own local ones.
        const engine::Vec3 p = UIUtil::CanvasPosition(*start->gameObject());
        flyer->transform().localPosition = FeatureUi::LocalPositionFor(*flyer, {p.x, p.y});
    }
    flyer->transform().localScale = engine::Vec3(kChestStartScale);
    const engine::Vec3 at = flyer->transform().localPosition;
    // The way point lies halfway across and kFlyRise above the start: from (400, -200) the chest
    // goes by (200, 100) to (0, 128.5).
    engine::Tweens::LocalPath(flyer->transform(), {{at.x * 0.5f, at.y + kFlyRise, 0.0f}, kChestEnd}, kFlySeconds,
                              {.ease = engine::Ease::InQuad});
    // Scaling and path last equally long, so the end of the scaling stands for the arrival. The
    // frozen animation then runs, and kChestOpenSeconds later the row of boxes takes the chest's
    // place.
    engine::Tweens::Scale(flyer->transform(), 1.0f, kFlySeconds, {.onComplete = [this, chest] {
        mAnim->timeScale = 1.0f;
        engine::Tweens::DelayedCall(kChestOpenSeconds, [this, chest] {
            PopupUtil::SetActive(mRow, true);
            chest->SetActive(false);
            Reveal();
        }).SetTarget(gameObject());
    }});
}

void UI_ThreeBox::OnHide() {
    StatisticsManager::Instance().SendLeaveThreeBoxEvent(OpenCount());
    mStage = Stage::Closing;
    // Closed before the draw was over: the chest and the boxes stop where they are, and touches
    // blocked for an opening come back. (A big prize already due still opens.)
    if (mAnim && mAnim->gameObject()->parent()) engine::Tweens::Kill(mAnim->gameObject()->parent());
    for (ThreeBoxItem* box : mRewards)
        if (box && box->StopOpening()) UIUtil::DisableTouch(false);
}

void UI_ThreeBox::RefreshProgress() {
    const GameData* data = GameDataManager::UserData();
    const int opened = data ? data->OpenThreeBoxNum : 0;
    // The cast has to come before the division: in whole numbers 3 of 10 would fill 0 of the bar
    // instead of 0.3.
    if (mProgress)
        mProgress->fillAmount = std::clamp(static_cast<float>(opened) / ConstDefine::NeedOpenThreeBox, 0.0f, 1.0f);
    PopupUtil::SetText(mProgressText, std::to_string(opened) + "/" + std::to_string(ConstDefine::NeedOpenThreeBox));
}

// ============================================================================================
// The draw: the free box pays less than the two for a video, and players of group "B" less cash
// ============================================================================================

void UI_ThreeBox::DrawRewards() {
    const GameData* data = GameDataManager::UserData();
    const bool groupB = data && data->GroupId == std::optional<std::string>("B");
    for (size_t i = 0; i < mRewards.size(); ++i) {
        if (!mRewards[i]) continue;
        const bool free = i == 0;
        // r runs from 0 to 99, so the free box holds cash in 80 draws of 100 and the others in 70:
        // a 75 is cash in the free box and gold in the others.
        const int r = engine::Random::Range(0, 100);
        Reward kind = Reward::Gold;
        int amount = 0;
        if (r < (free ? 80 : 70)) {
            kind = Reward::Cash;
            // Cash is in hundredths and Range leaves out its upper end: outside group "B" the free
            // box pays 1300 to 1700, that is 13.00 to 17.00.
            amount = free ? (groupB ? engine::Random::Range(600, 901) : engine::Random::Range(1300, 1701))
                          : (groupB ? engine::Random::Range(900, 1201) : engine::Random::Range(1800, 2201));
        } else {
            amount = free ? engine::Random::Range(2000, 6001) : engine::Random::Range(3000, 7001);
        }
        mRewards[i]->SetData(kind, amount, [this] { AfterOpening(); });
    }
}

// ============================================================================================
// The reveal: each box shows its reward, is covered, gathers in the middle and goes to a slot
// of its own; the free one opens when it arrives
// ============================================================================================

void UI_ThreeBox::Reveal() {
    mStage = Stage::Revealing;
    // A slot is removed once drawn, so no two boxes end up in the same place: picks 1, 1, 0 give
    // the slots 1, 2, 0.
    std::vector<int> slots = {0, 1, 2};
    for (int i = 0; i < kBoxes; ++i) {
        const int pick = engine::Random::Range(0, static_cast<int>(slots.size()));
        const int slot = slots[static_cast<size_t>(pick)];
        slots.erase(slots.begin() + pick);
        RevealBox(i, slot);
    }
}

void UI_ThreeBox::RevealBox(int i, int slot) {
    ThreeBoxItem* box = mRewards[static_cast<size_t>(i)];
    if (box == nullptr) return;
    engine::Transform& tr = box->transform();
    // Ends a sequence left from an earlier showing, which would pull the box against the new one.
    engine::Tweens::Kill(box->gameObject());
    box->ShowOpen();
    engine::Sequence s = engine::Tweens::NewSequence({.target = box->gameObject()});
    // The steps run one after another, 1.65 seconds in all. The box spreads to place i, is covered
    // while scaled to zero so the change is not seen, and goes back to the middle before taking
    // its drawn slot, which hides who went where. A step added or changed here has to be carried
    // over to kRevealSeconds.
    s.Append(engine::Tweens::LocalMoveX(tr, kSlotX[static_cast<size_t>(i)], kMoveSeconds))
        .AppendInterval(kShowSeconds)
        .Append(engine::Tweens::Scale(tr, 0.0f, kShrinkSeconds))
        .AppendCallback([box] { box->ShowClosed(); })
        .Append(engine::Tweens::Scale(tr, kGrowScale, kGrowSeconds))
        .Append(engine::Tweens::Scale(tr, 1.0f, kSettleSeconds))
        .Append(engine::Tweens::LocalMoveX(tr, 0.0f, kMoveSeconds))
        .Append(engine::Tweens::LocalMoveX(tr, kSlotX[static_cast<size_t>(slot)], kMoveSeconds));
    // Box 0 opens without a video wherever the shuffle put it; the callback sits at the end so
    // that it has arrived first.
    if (i == 0) s.AppendCallback([box] { box->Open(); });
}

// ============================================================================================
// After each opening
// ============================================================================================

bool UI_ThreeBox::HasClosedBox() const {
    // A box still in its opening counts as closed here, and a missing one as neither open nor
    // closed.
    return std::any_of(mRewards.begin(), mRewards.end(), [](const ThreeBoxItem* b) { return b && !b->IsOpen(); });
}

int UI_ThreeBox::OpenCount() const {
    return static_cast<int>(std::count_if(mRewards.begin(), mRewards.end(), [](const ThreeBoxItem* b) { return b && b->IsOpen(); }));
}

void UI_ThreeBox::AfterOpening() {
    GameData* data = GameDataManager::UserData();
    if (data == nullptr) return;
    mStage = Stage::Choosing;
    // The free opening is used up from here on, so whatever is still closed now asks for a video.
    for (ThreeBoxItem* box : mRewards)
        if (box && !box->IsOpen()) box->SetNeedsVideo(true);
    const bool closedLeft = HasClosedBox();
    PopupUtil::SetActive(mClaimBtn, closedLeft);

    data->OpenThreeBoxNum += 1;
    RefreshProgress();
    // RefreshProgress has just drawn the full bar, and the record goes back to 0 behind it. The
    // bar stays full for kAfterOpenSeconds, until the delayed call opens the prize and draws it
    // again from the record.
    if (data->OpenThreeBoxNum >= ConstDefine::NeedOpenThreeBox) {
        data->OpenThreeBoxNum = 0;
        engine::Tweens::DelayedCall(kAfterOpenSeconds, [this] {
            UIUtil::DisableTouch(false);
            UIManager::ShowUI<UI_GetCashNew>(BigPrizeCash, {}, false);
            RefreshProgress();
        }).SetTarget(gameObject());
    }
    // After the last box the popup closes by itself, and this path gives touches back just before
    // that. With boxes left they come back at once, so the player can choose.
    if (!closedLeft) {
        mStage = Stage::Closing;
        engine::Tweens::DelayedCall(kAfterOpenSeconds, [this] {
            UIUtil::DisableTouch(false);
            CloseSelf();
        }).SetTarget(gameObject());
    } else {
        UIUtil::DisableTouch(false);
    }
    PopupUtil::SetActive(mMask, false);
    PopupUtil::SetActive(mCloseBtn, true);
}

const char* UI_ThreeBox::Phase() const {
    switch (mStage) {
    case Stage::Flying: return "flying";
    case Stage::Revealing: return "revealing";
    case Stage::Choosing: return "choosing";
    case Stage::Closing: return "closing";
    }
    return "closing";
}
