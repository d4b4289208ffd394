#include "game/ui/ABPackManager.h"

#include "game/analytics/StatisticsManager.h"
#include "game/config/GameSet.h"

void ABPackManager::SetIsPackB() {
    isPackB = true;
    isSetOver = true;
    if (GameSet::IsTestMode()) return;
    StatisticsManager::Instance().SendPackBEvent();
    StatisticsManager::Instance().SendPackCEvent();
}
