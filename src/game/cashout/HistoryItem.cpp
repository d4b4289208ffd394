/*
 * Fills one history row from a finished task. FindWidgets has to run before Init, and again on a
 * copied row, because Init writes through the pointers it stores. The logo and amount come from
 * the task, while the gems line reads the player's current count.
 */
#include "game/cashout/HistoryItem.h"

#include "game/cashout/CashCashOutItem.h"
#include "game/cashout/CashOutTaskManager.h"
#include "game/cashout/CashOutUtil.h"
#include "game/config/LanguageManager.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/ui/ExtendsUtil.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

void HistoryItem::FindWidgets() {
    const engine::GameObject* root = gameObject();
    mCaption = ExtendsUtil::Find<engine::ui::Text>(root, "Text");
    mLogo = ExtendsUtil::Find<engine::ui::Image>(root, "Logo");
    mNum = ExtendsUtil::Find<engine::ui::Text>(root, "Num");
    mGems = ExtendsUtil::Find<engine::ui::Text>(root, "Gem/Text");
}

void HistoryItem::Init(const CashOutTaskData& task) {
    CashOutUtil::SetText(mCaption, LanguageManager::Instance().GetString(LanguageEnum::co_history_des));
    CashOutUtil::SetLogo(mLogo, task.CashOutType);
    // A cash task's amount is looked up by its card index; any other type gets the fixed gold
    // value.
    const int amount = task.Type == TCashOutTaskType::Cash ? CashOutTaskManager::CardValue(task.Index)
                                                           : CashCashOutItem::GoldTaskValue;
    CashOutUtil::SetText(mNum, ExtendsUtil::CashShow(amount, true));
    const GameData* data = GameDataManager::UserData();
    // The count is not capped: 12 gems read "12/40", 55 read "55/40", and missing user data reads
    // "0/40".
    CashOutUtil::SetText(mGems, std::to_string(data ? data->Gem : 0) + "/" + std::to_string(GemsShown));
}
