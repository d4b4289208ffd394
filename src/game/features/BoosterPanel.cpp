/*
 * Runs one showing of a booster popup, from the tap to the effect on the table. The widgets are
 * looked up once in OnInit and reset by each OnShow. A tap goes straight to Use() while a free use
 * is left, and otherwise reaches it through the reward callback of a video. Use() charges the
 * counter and hands over to the subclass's UseOnTable(). Both buttons share mUsed, so a showing
 * ends in one use or one close, not both.
 */
#include "game/features/BoosterPanel.h"

#include "game/ads/ADUtil.h"
#include "game/config/LanguageComponent.h"
#include "game/config/LanguageManager.h"
#include "game/core/EventCenterManager.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/core/events/RefreshUIMENUITEM.h"
#include "game/rewards/PopupUtil.h"
#include "game/rewards/UIUtil.h"
#include "game/ui/AudioManager.h"
#include "game/ui/ExtendsUtil.h"

#include "engine/core/Assert.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void BoosterPanel::OnInit() {
    const engine::GameObject* root = gameObject();
    mUseButton = PopupUtil::ButtonAt(root, "content/btn_ad");
    mCloseButton = PopupUtil::ButtonAt(root, "content/btn_close");
    mAdIcon = PopupUtil::Child(root, "content/btn_ad/Icon");
    mUseText = PopupUtil::TextAt(root, "content/btn_ad/Text");
    ExtendsUtil::AddClickEvent(mUseButton, [this] { OnUseClick(); });
    ExtendsUtil::AddClickEvent(mCloseButton, [this] { OnCloseClick(); });
}

void BoosterPanel::SetLanguage() {
    auto* language = gameObject()->GetComponent<LanguageComponent>();
    if (!language) language = gameObject()->AddComponent<LanguageComponent>();
    language->AddTextAndLanguageEnum("content/Title", TitleKey());
    language->AddTextAndLanguageEnum("content/TIP", DescriptionKey());
    language->SetLanguage();
}

// Without a player record this answers true, so OnUseClick does not take the free path.
bool BoosterPanel::NeedsVideo() const {
    GameData* data = GameDataManager::UserData();
    return data == nullptr || FreeUses(*data) <= 0;
}

void BoosterPanel::OnShow(const std::any&) {
    ENGINE_FAIL_COND_MSG(GameDataManager::UserData() == nullptr,
                         "A booster popup is shown after the player record is loaded.");
    mUsed = false;
    PopupUtil::SetClickable(mUseButton, true);
    PopupUtil::SetText(mUseText, LanguageManager::Instance().GetString(LanguageEnum::FREE));
    PopupUtil::SetActive(mAdIcon, NeedsVideo());
    if (mUseText) UIUtil::SetMiddleAnchor(mAdIcon ? &mAdIcon->transform() : nullptr, mUseText, kIconGap);
    AudioManager::Instance().PlayShowWindow();
}

void BoosterPanel::OnUseClick() {
    if (mUsed) return;
    if (!NeedsVideo()) {
        Use();
        return;
    }
    // Left empty, a failed video keeps the popup open; mUsed is still false then, so the player
    // can tap again.
    std::function<void()> onFail;
    if (CloseWhenVideoFails()) onFail = [this] { OnCloseClick(); };
    ADUtil::PlayRV([this] { Use(); }, std::string(PanelName()) + " RV", kAdSys, PanelName(), std::move(onFail), false);
}

void BoosterPanel::Use() {
    GameData* data = GameDataManager::UserData();
    if (mUsed || data == nullptr) return;
    mUsed = true;  // a second tap (or a late video reward) uses nothing more
    PopupUtil::SetClickable(mUseButton, false);
    CloseSelf();
    FreeUses(*data) -= 1;
    // Sent after the counter went down, so a listener that reads it gets the new number.
    EventCenterManager::Send<RefreshUIMENUITEM>();
    UseOnTable();
}

void BoosterPanel::OnCloseClick() {
    if (mUsed) return;
    // A video reward that arrives after the close finds this set in Use() and takes nothing; a
    // second tap on close asks for no second interstitial.
    mUsed = true;
    CloseSelf();
    ADUtil::PlayIV(nullptr, std::string(PanelName()) + " IV", kAdSys, PanelName(), nullptr, false);
}
