// The table rewards of GameManager: coin rains (slot results, more coins, the resume at start),
// the push-all stacks, the box and VIP card rewards and the shake prize.
#include "game/table/GameManager.h"
#include "game/ui/AudioModel.h"

#include "game/core/EventCenterManager.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/UI_Rate.h"
#include "game/core/events/RefreshMoreCoinsProgressEvent.h"
#include "game/analytics/StatisticsManager.h"
#include "game/table/TableItem.h"
#include "game/table/TableItemManager.h"

#include "engine/routine/Routines.h"

void GameManager::randomNumberCoin(int count, CoinType type, bool fromSlot) {
    engine::Routines::Start(this, RandomNumberCoinRoutine(count, type, fromSlot));
}

engine::Routine GameManager::RandomNumberCoinRoutine(int count, CoinType type, bool fromSlot) {
    currentCoinDropNumber = count;
    currentCoinDropType = static_cast<int>(type);
    // The loop sound starts 0.3 s in, the rain itself at once; the sound stops after the last coin.
    float untilSound = DropSoundDelay;
    int sound = AudioManager::kNoPlayer;
    bool soundStarted = false;
    auto startSound = [&] {
        if (soundStarted) return;
        soundStarted = true;
        sound = AudioManager::Instance().PlayLoop(count < 300 ? AudioModel::SlotCoin : AudioModel::Coin300);
    };
    if (fromSlot) {
        if (GameData* data = GameDataManager::UserData(); data && data->SlotCount == 8) UI_Rate::ReviewApp();
        deductionSlotNumber();
    }
    for (int i = 0; i < count; ++i) {
        --currentCoinDropNumber;
        Release(TableItemManager::Instance()->GetItem(TableItemType::Coin, type), DropPoint(RandomDropX()));
        co_await engine::Seconds(0.1f);
        untilSound -= 0.1f;
        if (untilSound <= 0.0f) startSound();
    }
    AudioManager::Instance().StopEffect(sound);
}

void GameManager::recovery() {
    GameData* data = GameDataManager::UserData();
    if (data && data->CurrentCoinDropNumber > 0 && data->CurrentCoinDropType > 0)
        randomNumberCoin(data->CurrentCoinDropNumber, static_cast<CoinType>(data->CurrentCoinDropType), true);
}

void GameManager::UseMoreCoin() {
    GameData* data = GameDataManager::UserData();
    if (!data) return;
    ++data->MoreCoinTimes;
    StatisticsManager::Instance().UseCoinEvent();
    data->MoreCoinsCount = 0;
    EventCenterManager::Send<RefreshMoreCoinsProgressEvent>();
    randomNumberCoin(15, CoinType::Coin1, false);
}
