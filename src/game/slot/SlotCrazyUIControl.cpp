/*
 * Shows the bonus mode's clock, its running totals and the held tokens by copying them from the
 * player record into texts. Awake finds the texts and icons, Start subscribes to the events and
 * fills the display, and later enables refresh it again. It stores no amounts itself, so a refresh
 * at any moment shows what the record holds.
 */
#include "game/slot/SlotCrazyUIControl.h"

#include "game/config/LanguageManager.h"
#include "game/core/EventCenterManager.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/core/events/CrazyTimeImageFillEvent.h"
#include "game/slot/CrazyTimeController.h"
#include "game/ui/ExtendsUtil.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

void SlotCrazyUIControl::Awake() {
    FindTokenTexts();
    mCashIcon = gameObject()->Find("Cash/Icon");
    mCashIconA = gameObject()->Find("Cash/IconA");
    mTimeText = ExtendsUtil::Find<engine::ui::Text>(gameObject(), "Time");
    mGoldNum = ExtendsUtil::Find<engine::ui::Text>(gameObject(), "Gold/Num");
    mCashNum = ExtendsUtil::Find<engine::ui::Text>(gameObject(), "Cash/Num");
}

void SlotCrazyUIControl::Start() {
    if (mCashIcon) mCashIcon->SetActive(true);
    if (mCashIconA) mCashIconA->SetActive(false);
    RegisterTokenEvents();
    // Every running frame of the mode: its clock, and what it has collected so far.
    EventCenterManager::Register<CrazyTimeImageFillEvent>(this, [this](const CrazyTimeImageFillEvent&) {
        RefreshTime();
        RefreshTotals();
    });
    // Set only after the registrations, so the OnEnable that precedes Start returns early and
    // later ones refresh.
    mRegistered = true;
    RefreshTokens();
    RefreshTime();
}

void SlotCrazyUIControl::OnEnable() {
    if (!mRegistered) return;  // Start refreshes the first time
    RefreshTokens();
    RefreshTotals();
    RefreshTime();
}

void SlotCrazyUIControl::OnDestroy() {
    // Both handlers capture this object, so each registration must end before it is destroyed.
    UnRegisterTokenEvents();
    EventCenterManager::UnRegister<CrazyTimeImageFillEvent>(this);
}

void SlotCrazyUIControl::RefreshTime() {
    GameData* data = GameDataManager::UserData();
    if (data == nullptr || mTimeText == nullptr) return;
    // The record counts milliseconds: 7000 is written as "07s" and put into the translated
    // sentence.
    mTimeText->SetText(LanguageManager::Instance().GetString(LanguageEnum::CrazyTime_Tip, {CrazyTimeController::SecondsText(data->CrazyTimeTime)}));
}

void SlotCrazyUIControl::RefreshTotals() {
    GameData* data = GameDataManager::UserData();
    if (data == nullptr) return;
    if (mGoldNum) mGoldNum->SetText(ExtendsUtil::GetTokenShowString(data->CrazyTimeGetGold));
    if (mCashNum) mCashNum->SetText(ExtendsUtil::CashShow(data->CrazyTimeGetCash, false));
}
