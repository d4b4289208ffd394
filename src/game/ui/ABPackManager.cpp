/*
 * Marks the edition as decided, then sends both pack events to analytics unless test mode is on.
 */
#include "game/ui/ABPackManager.h"

#include "game/analytics/StatisticsManager.h"
#include "game/config/GameSetSwitches.h"

void ABPackManager::SetIsPackB() {
    isPackB = true;
    isSetOver = true;
    if (GameSetSwitches::IsTestMode()) return;
    StatisticsManager::Instance().SendPackBEvent();
    StatisticsManager::Instance().SendPackCEvent();
}
