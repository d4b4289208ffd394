/*
 * Turns requests to spin into spins and pays what each one brings. A RunSlotEvent starts a
 * coroutine that waits for its turn and starts the machine, which later calls slotResult with the
 * outcome. That method sets the earliest time of the next spin, counts this one and hands the
 * reward to the table. The table's NextSlotTime and isplay777 link the two halves: paying a result
 * writes them, and CanSpin reads them to hold back the waiting loops.
 */
#include "game/slot/SlotSpinLoop.h"

#include "game/core/EventCenterManager.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/core/events/RunSlotEvent.h"
#include "game/slot/CrazyTimeController.h"
#include "game/slot/SlotsMachine.h"
#include "game/table/CoinType.h"
#include "game/table/GameManager.h"
#include "game/table/PusherController.h"
#include "game/table/TuibiJI.h"
#include "game/ui/AudioManager.h"
#include "game/ui/AudioModel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UI_Rate.h"

#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/routine/Routines.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

void SlotSpinLoop::Awake() {
    EventCenterManager::Register<RunSlotEvent>(this, [this](const RunSlotEvent&) { RunSlot(); });
}

void SlotSpinLoop::OnDestroy() { EventCenterManager::UnRegister<RunSlotEvent>(this); }

// ---------------------------------------------------------------------------
// The loop
// ---------------------------------------------------------------------------

void SlotSpinLoop::RunSlot() { engine::Routines::Start(this, RunSlotRoutine()); }

// The three waits hold together at the moment of the spin: a loop that passed the 3 s wait
// before a later result must not start a spin sooner than 3 s after it.
bool SlotSpinLoop::CanSpin() {
    GameManager* game = GameManager::Existing();
    if (game == nullptr) return false;
    return engine::LocalClock::Now() >= game->NextSlotTime && !game->isplay777 && !UIManager::NeedGamePause();
}

engine::Routine SlotSpinLoop::RunSlotRoutine() {
    ++mWaiting;
    // From the next frame on: the change of the waiting spins that started this loop reaches
    // every listener (the slot box's cover among them) before a spin takes one away.
    co_await engine::NextFrame();
    // Several loops can pass this in the same frame, since nothing here reserves the turn;
    // StartSlot decides which of them gets the reels.
    co_await engine::Until([] { return CanSpin(); });
    --mWaiting;
    SlotsMachine* machine = SlotsMachine::OnTable();
    // Leaving here takes no spin from the waiting count, and the loop ends without trying again.
    if (machine == nullptr) {
        engine::Log::Error("SlotSpinLoop: the table has no slot machine; the spins wait");
        co_return;
    }
    machine->StartSlot([this](SlotResultT result) { slotResult(result); });
}

// ---------------------------------------------------------------------------
// Paying a result
// ---------------------------------------------------------------------------

void SlotSpinLoop::PauseCrazyTime() {
    if (auto* crazy = CrazyTimeController::Instance()) crazy->isPause = true;
}

// Relies on slotResult having checked that the table's manager exists. The flag goes up before the
// sweep begins, so no waiting loop can start a spin while the pusher is still on its way to the
// reward.
void SlotSpinLoop::Sweep777(int pushAllType) {
    GameManager* game = GameManager::Existing();
    game->isplay777 = true;
    AudioManager::Instance().PlaySound(AudioModel::Yellow777);
    PauseCrazyTime();
    engine::Tweens::DelayedCall(kLampCheckSeconds, [] {
        if (auto* lamps = TuibiJI::Instance()) lamps->CheckReset();
    });
    PusherController* pusher = PusherController::Instance();
    // The pusher may call this later, so it keeps its own copy of the type and looks the table up
    // again instead of holding a pointer to it.
    auto reward = [pushAllType] {
        if (GameManager* table = GameManager::Existing()) table->skillPushAll(pushAllType);
    };
    if (pusher != nullptr) {
        pusher->startPushAll(reward);
    } else {
        // Without a pusher there is no sweep to wait for, and the stacks are paid at once.
        reward();
    }
}

void SlotSpinLoop::slotResult(SlotResultT result) {
    GameManager* game = GameManager::Existing();
    if (game == nullptr) return;
    // Set before the reward is chosen, so the 3 s spacing applies to wins and misses alike.
    game->NextSlotTime = engine::LocalClock::Now().AddSeconds(kResultSpacingSeconds);
    game->SetSlotCount(game->SlotCount() + 1);
    switch (result) {
    case SlotResultT::Gold10: game->randomNumberCoin(10, CoinType::Coin1, true); break;
    case SlotResultT::Gold20: game->randomNumberCoin(20, CoinType::Coin1, true); break;
    case SlotResultT::Gold50: game->randomNumberCoin(50, CoinType::Coin1, true); break;
    case SlotResultT::Cash10: game->randomNumberCoin(10, CoinType::Green1, true); break;
    case SlotResultT::Cash20: game->randomNumberCoin(20, CoinType::Green1, true); break;
    case SlotResultT::Gold160:
    case SlotResultT::Cash160:
        // The big stacks raise the same flag as the 777 sweeps, which keeps further spins waiting,
        // but they skip the pusher's sweep and its sound.
        game->isplay777 = true;
        PauseCrazyTime();
        game->skillPushAll(result == SlotResultT::Gold160 ? GameManager::PushAllGold160 : GameManager::PushAllCash160);
        break;
    case SlotResultT::Box: game->randomBoxReward(); break;
    case SlotResultT::VipCard: game->dropVipCardReward(); break;
    case SlotResultT::R7771: Sweep777(GameManager::PushAllCash60); break;
    case SlotResultT::R7772: Sweep777(GameManager::PushAllGold60); break;
    case SlotResultT::Empty:
        // The test is for equality and sits in the miss branch, so a win on the eighth spin asks
        // for no review.
        if (GameData* data = GameDataManager::UserData(); data && data->SlotCount == kReviewSpin) UI_Rate::ReviewApp();
        UIManager::Instance().ShowUIView("UI_RunSlotAgain", {}, {}, true);
        game->deductionSlotNumber();
        break;
    }
}
