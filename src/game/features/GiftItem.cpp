/*
 * Fills one gift row from a reward and two numbers: Awake finds the widgets and wires the tap, and
 * Set() writes picture, name, count and bar. Set() relies on the widgets Awake found and skips a
 * missing icon or bar.
 */
#include "game/features/GiftItem.h"

#include "game/config/LanguageManager.h"
#include "game/rewards/PopupUtil.h"
#include "game/rewards/UIUtil.h"
#include "game/ui/ExtendsUtil.h"
#include "game/ui/TipsManager.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

void GiftItem::Awake() {
    const engine::GameObject* root = gameObject();
    rewardIcon = PopupUtil::ImageAt(root, "Icon");
    rewardNameText = PopupUtil::TextAt(root, "Name");
    progressImage = PopupUtil::ImageAt(root, "Bar/Fill");
    progressText = PopupUtil::TextAt(root, "Bar/Text");
    ExtendsUtil::AddClickEvent(root->GetComponent<engine::ui::Button>(), [] {
        TipsManager::Instance().ShowTips(LanguageManager::Instance().GetString(LanguageEnum::Tip_CashoutNotEnough), kTipSeconds);
    });
}

// With need 100, a count of 50 gives 117, a count of 10 gives 23.4 raised to 50, and a count of
// 150 gives 351 cut to 234. The test for no fragments comes first, so 0 of 0 is an empty bar.
float GiftItem::BarWidth(int count, int need) {
    if (count <= 0) return 0.0f;
    // More fragments than the prize needs fill the bar, no further.
    if (need <= 0) return kBarWidth;
    return std::clamp(static_cast<float>(count) * kBarWidth / static_cast<float>(need), kMinBarWidth, kBarWidth);
}

void GiftItem::Set(Reward reward, int count, int need) {
    mReward = reward;
    if (rewardIcon) rewardIcon->SetSprite(UIUtil::GetRewardImage(reward));
    PopupUtil::SetText(rewardNameText, UIUtil::GetNameByReward(reward));
    // The text is not limited like the bar: 150 of 100 reads "150/100".
    PopupUtil::SetText(progressText, std::to_string(count) + "/" + std::to_string(need));
    if (progressImage)
        if (engine::RectTransform* rect = progressImage->gameObject()->rectTransform())
            rect->sizeDelta = {BarWidth(count, need), kBarHeight};
}
