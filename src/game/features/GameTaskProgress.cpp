#include "game/features/GameTaskProgress.h"

#include "game/core/EventCenterManager.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEvents.h"
#include "game/rewards/UIUtil.h"

#include <algorithm>

namespace {

const int kListener = 0;  // the listeners' identity on the bus

}  // namespace

void GameTaskProgress::Install() {
    EventCenterManager::UnRegister<CoinDropEvent>(&kListener);
    EventCenterManager::UnRegister<BeginWallEvent>(&kListener);
    EventCenterManager::UnRegister<BeginShakeEvent>(&kListener);
    EventCenterManager::UnRegister<SlotNumChangeEvent>(&kListener);
    EventCenterManager::UnRegister<PrizeCollectedEvent>(&kListener);
    EventCenterManager::UnRegister<RealStartGameEvent>(&kListener);
    mLastSlotNumber = -1;
    EventCenterManager::Register<CoinDropEvent>(&kListener, [](const CoinDropEvent&) { Count(kDropCoins); });
    EventCenterManager::Register<BeginWallEvent>(&kListener, [](const BeginWallEvent&) { Count(kUseBooster); });
    EventCenterManager::Register<BeginShakeEvent>(&kListener, [](const BeginShakeEvent&) { Count(kUseBooster); });
    EventCenterManager::Register<SlotNumChangeEvent>(&kListener, [](const SlotNumChangeEvent&) { OnSlotSpinsChanged(); });
    EventCenterManager::Register<PrizeCollectedEvent>(&kListener, [](const PrizeCollectedEvent&) { Count(kCollectPrizes); });
    // Spins are taken only during a game run: the count of waiting spins is first read at its start.
    EventCenterManager::Register<RealStartGameEvent>(&kListener, [](const RealStartGameEvent&) {
        if (const GameData* data = GameDataManager::UserData()) mLastSlotNumber = data->SlotNumber;
    });
}

void GameTaskProgress::Count(int taskIndex, int amount) {
    GameData* data = GameDataManager::UserData();
    if (data == nullptr || amount <= 0 || data->TaskIndex != taskIndex) return;
    const int goal = UIUtil::TaskNeedDone();
    if (data->TaskPro >= goal) return;
    data->TaskPro = std::min(goal, data->TaskPro + amount);
    EventCenterManager::Send<UpdateTaskEvent>();
}

void GameTaskProgress::OnSlotSpinsChanged() {
    const GameData* data = GameDataManager::UserData();
    if (data == nullptr) return;
    const int before = mLastSlotNumber;
    mLastSlotNumber = data->SlotNumber;
    // Spins are added by the lamp row and rewards, and taken one by one as the machine plays them.
    if (before >= 0 && data->SlotNumber < before) Count(kSpinSlot, before - data->SlotNumber);
}
