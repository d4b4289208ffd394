#include "game/slot/SlotTokenWidget.h"

#include "game/config/LanguageManager.h"
#include "game/core/ConstDefine.h"
#include "game/core/EventCenterManager.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/core/TimerManager.h"
#include "game/core/events/BeginTokenRemainingEvent.h"
#include "game/core/events/UpdateGameCardEvent.h"
#include "game/ui/ExtendsUtil.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

void SlotTokenWidget::FindTokenTexts() {
    mTokenNum = ExtendsUtil::Find<engine::ui::Text>(gameObject(), "Token/Num");
    mTokenText = ExtendsUtil::Find<engine::ui::Text>(gameObject(), "Token/Text");
}

void SlotTokenWidget::RefreshTokens() {
    GameData* data = GameDataManager::UserData();
    if (data == nullptr) return;
    if (mTokenNum) mTokenNum->SetText(std::to_string(data->CardNum));
    if (data->CardNum >= ConstDefine::InitToken) StopCountdown();
}

void SlotTokenWidget::StartCountdown() {
    GameData* data = GameDataManager::UserData();
    if (data == nullptr || data->CardNum >= ConstDefine::InitToken) return;
    if (mTokenText) mTokenText->gameObject()->SetActive(true);
    WriteCountdown();
    TimerManager::Instance().StartTimer(this, kRefreshSeconds, -1, [this] { OnCountdownTick(); }, kRefreshSeconds);
}

void SlotTokenWidget::StopCountdown() {
    if (mTokenText) mTokenText->gameObject()->SetActive(false);
    TimerManager::Instance().ReleaseTimer(this);
}

bool SlotTokenWidget::CountdownRunning() const { return TimerManager::Instance().Find(this) != nullptr; }

void SlotTokenWidget::WriteCountdown() {
    GameData* data = GameDataManager::UserData();
    if (data == nullptr || mTokenText == nullptr) return;
    mTokenText->SetText(LanguageManager::Instance().GetString(LanguageEnum::Main_NextCard, {std::to_string(data->NextGetCardCd)}));
}

void SlotTokenWidget::RegisterTokenEvents() {
    EventCenterManager::Register<UpdateGameCardEvent>(this, [this](const UpdateGameCardEvent&) { RefreshTokens(); });
    // Spending from 50 or more starts the main screen's countdown again; this display follows it.
    EventCenterManager::Register<BeginTokenRemainingEvent>(this, [this](const BeginTokenRemainingEvent&) { StartCountdown(); });
}

void SlotTokenWidget::UnRegisterTokenEvents() {
    EventCenterManager::UnRegister<UpdateGameCardEvent>(this);
    EventCenterManager::UnRegister<BeginTokenRemainingEvent>(this);
    TimerManager::Instance().ReleaseTimer(this);
}
