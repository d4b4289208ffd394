// The table rewards of GameManager that stop the pusher or drop prizes: the push-all reward with
// its rising coin stack, the box of coins and big-cash icons, the VIP card, and the shake prize.
#include "game/table/GameManager.h"

#include "game/core/EventCenterManager.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/core/events/ResumeCrazyTimeEvent.h"
#include "game/ui/AudioManager.h"
#include "game/ui/UI_Rate.h"
#include "game/ui/AudioModel.h"
#include "game/table/PusherController.h"
#include "game/table/TableItem.h"
#include "game/table/TableItemManager.h"

#include "engine/core/Random.h"
#include "engine/routine/Routines.h"
#include "engine/tween/Tweens.h"

namespace {

// Together with the icons this makes 19 steps of 0.1 s, so a box takes about 1.9 s to empty.
constexpr int kBoxCoins = 15;
constexpr int kBoxBigCashIcons = 4;
constexpr float kBoxStepSeconds = 0.1f;
constexpr float kShakeDropSpeed = 10.0f;

// Every slot reward asks for a store review on the eighth finished spin.
void ReviewCheck() {
    // The test is for equality, so a reward given at any other count asks for nothing.
    if (GameData* data = GameDataManager::UserData(); data && data->SlotCount == 8) UI_Rate::ReviewApp();
}

// Holds the pusher for about three seconds: one before the stack is made and two while it stands.
// Only then are taps opened, the waiting spins announced and ResumeCrazyTimeEvent requested.
engine::Routine SkillPushAll(GameManager* game, int type) {
    PusherController* pusher = PusherController::Instance();
    if (pusher) pusher->stopPush();
    co_await engine::Seconds(1.0f);
    // The type packs two choices: below 2 means cash, and odd means the small stack. So 0 is cash
    // 160, 1 cash 60, 2 gold 160 and 3 gold 60, in line with the PushAll constants.
    const bool cash = type < 2;
    const int count = type % 2 == 1 ? 60 : 160;
    if (auto* items = TableItemManager::Instance()) items->GenGreenStackCoin(cash, count);
    co_await engine::Seconds(2.0f);
    // Looked up again because the controller may have changed or gone during the waits.
    if ((pusher = PusherController::Instance())) pusher->startPush();
    game->canClick = true;
    ReviewCheck();
    game->deductionSlotNumber();
    game->isplay777 = false;
    EventCenterManager::Request<ResumeCrazyTimeEvent>();
}

engine::Routine RandomBoxReward(GameManager* game) {
    ReviewCheck();
    // Sent before the first coin falls, so the next spin can be requested while the box is still
    // emptying.
    game->deductionSlotNumber();
    // The loop sound starts 0.3 s in and stops after the last icon.
    int sound = AudioManager::kNoPlayer;
    float untilSound = GameManager::DropSoundDelay;
    // Captures the routine's locals by reference; they live in its frame and last across the
    // waits. The kNoPlayer test keeps a running loop from being started a second time.
    auto step = [&]() -> engine::Seconds {
        untilSound -= kBoxStepSeconds;
        if (untilSound <= 0.0f && sound == AudioManager::kNoPlayer) sound = AudioManager::Instance().PlayLoop(AudioModel::SlotCoin);
        return engine::Seconds(kBoxStepSeconds);
    };
    auto* items = TableItemManager::Instance();
    for (int i = 0; i < kBoxCoins; ++i) {
        // Without an item manager nothing drops, but the steps still run and keep their timing.
        if (items) game->Release(items->GetItem(TableItemType::Coin, CoinType::Coin1), game->DropPoint(game->RandomDropX()));
        co_await step();
    }
    for (int i = 0; i < kBoxBigCashIcons; ++i) {
        const auto row = static_cast<CoinType>(engine::Random::Range(1, 4));
        if (items) game->Release(items->GetItem(TableItemType::Chip, row), game->DropPoint(game->RandomDropX()));
        co_await step();
    }
    AudioManager::Instance().StopEffect(sound);
}

}  // namespace

void GameManager::skillPushAll(int type) { engine::Routines::Start(this, SkillPushAll(this, type)); }

void GameManager::randomBoxReward() { engine::Routines::Start(this, RandomBoxReward(this)); }

void GameManager::dropVipCardReward() {
    // These two come before the checks below, so waiting spins go on even when the card cannot be
    // dropped.
    ReviewCheck();
    deductionSlotNumber();
    auto* items = TableItemManager::Instance();
    if (!items || !coinLeft || !coinRight) return;
    const float middle = (coinLeft->transform().position().x + coinRight->transform().position().x) / 2.0f;
    Release(items->GetItem(TableItemType::CollectCoin), DropPoint(middle));
    engine::Tweens::DelayedCall(DropSoundDelay, [] { AudioManager::Instance().PlaySound(AudioModel::Coin); });
}

void GameManager::DropShakeCoin() {
    auto* items = TableItemManager::Instance();
    if (!items || !ShakeDropPos) return;
    // No review check or spin event here, unlike the slot rewards. The row is 1 to 3, as the upper
    // end is exclusive.
    const auto row = static_cast<CoinType>(engine::Random::Range(1, 4));
    Release(items->GetItem(TableItemType::Chip, row), ShakeDropPos->transform().position(), kShakeDropSpeed, true);
}
