/*
 * Makes the types behind the cash-out screens known by registering the two row components with the
 * component registry and the six panels with the UI manager. Each type is named by hand, so a new
 * one needs its own line here.
 */
#include "game/cashout/CashOutPanels.h"

#include "game/cashout/CashCashOutItem.h"
#include "game/cashout/HistoryItem.h"
#include "game/cashout/UI_CashCashOut.h"
#include "game/cashout/UI_CashoutPre.h"
#include "game/cashout/UI_CoWait.h"
#include "game/cashout/UI_History.h"
#include "game/cashout/UI_InfoConfirm.h"
#include "game/cashout/UI_NewPlayerEditInfo.h"
#include "game/ui/UIManager.h"

#include "engine/scene/ComponentRegistry.h"

void RegisterCashOutPanels() {
    engine::ComponentRegistry::Register<CashCashOutItem>();
    engine::ComponentRegistry::Register<HistoryItem>();
    UIManager::RegisterPanel<UI_CashoutPre>();
    UIManager::RegisterPanel<UI_CashCashOut>();
    UIManager::RegisterPanel<UI_NewPlayerEditInfo>();
    UIManager::RegisterPanel<UI_InfoConfirm>();
    UIManager::RegisterPanel<UI_CoWait>();
    UIManager::RegisterPanel<UI_History>();
}
