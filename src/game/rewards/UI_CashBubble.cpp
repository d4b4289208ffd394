/*
 * Offers a cash bubble whose amount is fixed in OnShow: the first one is free, later ones pay out
 * after a video, multiplied by Rate. OnClaim goes to Pay directly or through ADUtil, and Pay
 * credits the cash and closes the popup. mPaying is cleared on each show and set by Pay or
 * OnClose, so one showing pays at most once.
 */
#include "game/rewards/UI_CashBubble.h"

#include "game/ads/ADUtil.h"
#include "game/config/LanguageComponent.h"
#include "game/ui/ExtendsUtil.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/config/LanguageManager.h"
#include "game/ui/AudioManager.h"
#include "game/rewards/PopupUtil.h"
#include "game/rewards/UIUtil.h"

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void UI_CashBubble::OnInit() {
    const engine::GameObject* root = gameObject();
    mCloseButton = PopupUtil::ButtonAt(root, "Main/CloseButton");
    mClaimButton = PopupUtil::ButtonAt(root, "Main/ClaimButton");
    mAdIcon = PopupUtil::Child(root, "Main/ClaimButton/Icon");
    mClaim = PopupUtil::TextAt(root, "Main/ClaimButton/Claim");
    mNum = PopupUtil::TextAt(root, "Main/Num");
    mIcon = PopupUtil::Child(root, "Main/Icon");
    ExtendsUtil::AddClickEvent(mClaimButton, [this] { OnClaim(); });
    ExtendsUtil::AddClickEvent(mCloseButton, [this] { OnClose(); });
}

void UI_CashBubble::SetLanguage() {
    auto* language = gameObject()->GetComponent<LanguageComponent>();
    if (!language) language = gameObject()->AddComponent<LanguageComponent>();
    language->AddTextAndLanguageEnum("Main/Title/Text", LanguageEnum::REWARDS);
    language->SetLanguage();
}

void UI_CashBubble::OnShow(const std::any&) {
    mPaying = false;
    GameData* player = GameDataManager::Instance().UserData();
    // Without a player record the bubble counts as a first one outside group B, so it pays 1000.
    const bool first = !player || !player->HasGetCashBubble;
    const bool groupB = player && player->GroupId == "B";
    if (first) {
        mAmount = groupB ? kFirstAmountB : kFirstAmount;
    } else {
        // The + 1 makes the upper bound itself a possible amount: 1200, or 600 in group B.
        mAmount = groupB ? engine::Random::Range(kMinAmountB, kMaxAmountB + 1)
                         : engine::Random::Range(kMinAmount, kMaxAmount + 1);
    }
    mNeedAd = !first;
    AudioManager::Instance().PlayShowWindow();
    PopupUtil::SetActive(mCloseButton, mNeedAd);
    PopupUtil::SetActive(mAdIcon, mNeedAd);
    PopupUtil::SetClickable(mClaimButton, true);
    PopupUtil::SetClickable(mCloseButton, true);
    PopupUtil::SetText(mClaim, first ? LanguageManager::Instance().GetString(LanguageEnum::CLAIM)
                                     : LanguageManager::Instance().GetString(LanguageEnum::More_Claim, {"X" + std::to_string(Rate)}));
    if (mClaim) UIUtil::SetMiddleAnchor(mAdIcon ? &mAdIcon->transform() : nullptr, mClaim, kIconGap);
    // Set on showing, not on claiming, and only after first was read above; the next bubble
    // already asks for a video.
    if (player) player->HasGetCashBubble = true;
    PopupUtil::SetText(mNum, ExtendsUtil::CashShow(mAmount, false));
}

void UI_CashBubble::OnClaim() {
    if (mPaying) return;
    if (!mNeedAd) {
        Pay(mAmount);
        return;
    }
    // mPaying stays clear until the callback reaches Pay. A bubble of 900 at Rate 2 then pays
    // 1800.
    ADUtil::PlayRV([this] { Pay(mAmount * Rate); }, std::string(PanelName()) + " RV", kAdSys, PanelName(), nullptr,
                   false);
}

void UI_CashBubble::OnClose() {
    if (mPaying) return;
    // Also makes a video callback that arrives after closing return from Pay without crediting.
    mPaying = true;  // closing pays nothing
    CloseSelf();
}

void UI_CashBubble::Pay(int amount) {
    if (mPaying) return;
    mPaying = true;
    PopupUtil::SetClickable(mClaimButton, false);
    PopupUtil::SetClickable(mCloseButton, false);
    GameDataManager::Instance().AddRewardWithAnim(Reward::Cash, amount, PopupUtil::FlyFrom(mIcon));
    CloseSelf();
}
