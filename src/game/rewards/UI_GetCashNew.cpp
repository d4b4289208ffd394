/*
 * Shows a cash amount handed over as an int payload and pays it on one press. OnShow stores the
 * amount and arms the button again; OnClaim closes the mPaying guard, adds the reward with its
 * flying animation and closes the popup, so one showing pays at most once.
 */
#include "game/rewards/UI_GetCashNew.h"

#include "game/config/LanguageComponent.h"
#include "game/ui/ExtendsUtil.h"
#include "game/core/GameDataManager.h"
#include "game/ui/AudioManager.h"
#include "game/rewards/PopupUtil.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void UI_GetCashNew::OnInit() {
    const engine::GameObject* root = gameObject();
    mNum = PopupUtil::TextAt(root, "Main/Num");
    mClaimButton = PopupUtil::ButtonAt(root, "Main/ClaimButton");
    mIcon = PopupUtil::Child(root, "Main/Icon");
    ExtendsUtil::AddClickEvent(mClaimButton, [this] { OnClaim(); });
}

void UI_GetCashNew::SetLanguage() {
    auto* language = gameObject()->GetComponent<LanguageComponent>();
    if (!language) language = gameObject()->AddComponent<LanguageComponent>();
    language->AddTextAndLanguageEnum("Main/Title/Text", LanguageEnum::REWARDS);
    language->AddTextAndLanguageEnum("Main/ClaimButton/Claim", LanguageEnum::CLAIM);
    language->SetLanguage();
}

void UI_GetCashNew::OnShow(const std::any& msg) {
    const int* amount = std::any_cast<int>(&msg);
    ENGINE_CHECK_MSG(amount != nullptr, "UI_GetCashNew is shown with its cash amount (an int) as payload.");
    // Should execution go on past the check, a payload of another type counts as 0 rather than
    // being read through a null pointer.
    mAmount = amount ? *amount : 0;
    mPaying = false;
    AudioManager::Instance().PlayShowWindow();
    PopupUtil::SetClickable(mClaimButton, true);
    PopupUtil::SetText(mNum, ExtendsUtil::CashShow(mAmount, true));
}

void UI_GetCashNew::OnClaim() {
    if (mPaying) return;
    // Set before the payout, so a second call to OnClaim returns early until the next OnShow
    // clears the guard.
    mPaying = true;
    PopupUtil::SetClickable(mClaimButton, false);
    GameDataManager::Instance().AddRewardWithAnim(Reward::Cash, mAmount, PopupUtil::FlyFrom(mIcon));
    CloseSelf();
}
