/*
 * Keeps a token count text in step with the player record, for displays that derive from it. They
 * call FindTokenTexts before the first refresh and pair the two event methods over their lifetime.
 */
#include "game/slot/SlotTokenWidget.h"

#include "game/core/EventCenterManager.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/core/events/UpdateGameCardEvent.h"
#include "game/ui/ExtendsUtil.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

void SlotTokenWidget::FindTokenTexts() { mTokenNum = ExtendsUtil::Find<engine::ui::Text>(gameObject(), "Token/Num"); }

void SlotTokenWidget::RefreshTokens() {
    const GameData* data = GameDataManager::UserData();
    // Does nothing when the record or the text is absent.
    if (data != nullptr && mTokenNum != nullptr) mTokenNum->SetText(std::to_string(data->CardNum));
}

void SlotTokenWidget::RegisterTokenEvents() {
    EventCenterManager::Register<UpdateGameCardEvent>(this, [this](const UpdateGameCardEvent&) { RefreshTokens(); });
}

void SlotTokenWidget::UnRegisterTokenEvents() { EventCenterManager::UnRegister<UpdateGameCardEvent>(this); }
