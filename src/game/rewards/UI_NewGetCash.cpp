/*
 * Shows a cash jackpot of a given level and pays it at most once, free or after a video. OnShow
 * fixes the level, the amount and the need for a video, then reveals the buttons after a short
 * delay. OnClaim reaches Pay directly or through the ad callback, while OnNoThanks closes without
 * paying. mPaying is the shared lock: whichever of Pay and OnNoThanks sets it first decides the
 * showing, and OnShow clears it for the next one.
 */
#include "game/rewards/UI_NewGetCash.h"

#include "game/ads/ADUtil.h"
#include "game/ads/TAdSystem.h"
#include "game/analytics/StatisticsManager.h"
#include "game/config/LanguageComponent.h"
#include "game/core/ConstDefine.h"
#include "game/ui/ExtendsUtil.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/rewards/PopupUtil.h"
#include "game/rewards/UIUtil.h"

#include "engine/core/Assert.h"
#include "engine/anim/SkeletonAnimator.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// Any level other than 1 or 2 gets the level 3 amount. LevelName and the group chosen in OnShow
// treat such levels the same way, so level 7 has the amount, name and picture of level 3.
int UI_NewGetCash::AmountOf(int level, bool groupB) {
    switch (level) {
    case 1: return groupB ? ConstDefine::BigCash1B : ConstDefine::BigCash1;
    case 2: return groupB ? ConstDefine::BigCash2B : ConstDefine::BigCash2;
    default: return groupB ? ConstDefine::BigCash3B : ConstDefine::BigCash3;
    }
}

const char* UI_NewGetCash::LevelName(int level) {
    switch (level) {
    case 1: return "grand";
    case 2: return "major";
    default: return "mini";
    }
}

void UI_NewGetCash::OnInit() {
    const engine::GameObject* root = gameObject();
    mNumBg = PopupUtil::Child(root, "Base/NumBg");
    mNum = PopupUtil::TextAt(root, "Base/NumBg/num");
    mButton = PopupUtil::ButtonAt(root, "Base/Btn");
    mAdIcon = PopupUtil::Child(root, "Base/Btn/AdIcon");
    mClaim = PopupUtil::TextAt(root, "Base/Btn/Claim");
    mNoThanks = PopupUtil::ButtonAt(root, "Base/NoThanksButton");
    for (int level = 1; level <= kLevels; ++level) {
        mLevelGroups[level - 1] = PopupUtil::Child(root, "Base/" + std::to_string(level));
        PopupUtil::Child(root, "Base/" + std::to_string(level) + "/Anim");
    }
    // The level 1 icon is the start of the flight for every level, even while its group is hidden.
    mFlyFrom = PopupUtil::Child(root, "Base/1/Icon");
    ExtendsUtil::AddClickEvent(mButton, [this] { OnClaim(); });
    ExtendsUtil::AddClickEvent(mNoThanks, [this] { OnNoThanks(); });
}

void UI_NewGetCash::SetLanguage() {
    auto* language = gameObject()->GetComponent<LanguageComponent>();
    if (!language) language = gameObject()->AddComponent<LanguageComponent>();
    language->AddTextAndLanguageEnum("Base/Btn/Claim", LanguageEnum::CLAIM);
    language->AddTextAndLanguageEnum("Base/NoThanksButton/Text", LanguageEnum::No_Thanks);
    language->SetLanguage();
}

void UI_NewGetCash::OnShow(const std::any& msg) {
    const int* level = std::any_cast<int>(&msg);
    ENGINE_CHECK_MSG(level != nullptr, "UI_NewGetCash is shown with its jackpot level (an int) as payload.");
    mLevel = level ? *level : 3;  // the mini jackpot
    mPaying = false;
    GameData* player = GameDataManager::Instance().UserData();

    PopupUtil::SetActive(mNumBg, false);
    PopupUtil::SetActive(mButton, false);
    PopupUtil::SetActive(mNoThanks, false);
    // Pay switches the buttons off, so a window shown again has to switch them back on.
    PopupUtil::SetClickable(mButton, true);
    PopupUtil::SetClickable(mNoThanks, true);
    // A player's first jackpot is free.
    mNeedAd = player && player->OpenBigRewardCount > 0;
    // mNeedAd is settled before the OpenBigRewardEvent call below, should that raise the count: a
    // first jackpot would otherwise already read 1 and ask for a video. Without player data the
    // jackpot is free.
    PopupUtil::SetActive(mAdIcon, mNeedAd);
    if (mClaim) UIUtil::SetMiddleAnchor(mAdIcon ? &mAdIcon->transform() : nullptr, mClaim, kIconGap);

    mAmount = AmountOf(mLevel, player && player->GroupId == "B");

    // The jackpot report counts the player's jackpots.
    StatisticsManager::Instance().OpenBigRewardEvent(LevelName(mLevel));

    const int shown = mLevel >= 1 && mLevel <= kLevels ? mLevel : kLevels;
    for (int level = 1; level <= kLevels; ++level) PopupUtil::SetActive(mLevelGroups[level - 1], level == shown);
    if (engine::GameObject* anim = gameObject()->Find("Base/" + std::to_string(shown) + "/Anim")) {
        if (auto* skeleton = anim->GetComponent<engine::SkeletonAnimator>()) skeleton->Restart();
    }
    PopupUtil::SetText(mNum, ExtendsUtil::CashShow(mAmount, false));

    // Drops a delayed reveal left from an earlier showing, which would bring the buttons up too
    // soon; SetTarget(this) below is what lets Kill find it.
    engine::Tweens::Kill(this);
    engine::Tweens::DelayedCall(kButtonsAfterSeconds, [this] {
        PopupUtil::SetActive(mNumBg, true);
        PopupUtil::SetActive(mButton, true);
        PopupUtil::SetActive(mNoThanks, mNeedAd);
    }).SetTarget(this);
}

void UI_NewGetCash::OnHide() {
    StatisticsManager::Instance().CloseBigRewardEvent();
}

void UI_NewGetCash::OnClaim() {
    if (mPaying) return;
    if (!mNeedAd) {
        Pay();
        return;
    }
    // Nothing is locked here, so the buttons keep working if the callback never runs. Pay makes
    // its own check, for a callback that comes after OnNoThanks.
    ADUtil::PlayRV([this] { Pay(); }, std::string(PanelName()) + " RV", TAdSystem::game, PanelName(), nullptr, false);
}

void UI_NewGetCash::OnNoThanks() {
    if (mPaying) return;
    mPaying = true;  // leaving pays nothing
    CloseSelf();
}

void UI_NewGetCash::Pay() {
    if (mPaying) return;
    mPaying = true;
    PopupUtil::SetClickable(mButton, false);
    PopupUtil::SetClickable(mNoThanks, false);
    GameDataManager::Instance().AddRewardWithAnim(Reward::Cash, mAmount, PopupUtil::FlyFrom(mFlyFrom));
    CloseSelf();
}
