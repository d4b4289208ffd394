#pragma once
// The table's self-running spin loop and the payment of each result (GameManager.RunSlot and
// GameManager.slotResult of the rules; they live here, above the table, which asks for the loop
// with RunSlotEvent whenever spins are waiting).
//
// A loop waits until 3 s have passed since the last result (NextSlotTime), no push-all reward
// runs (isplay777) and the game is not paused, then starts a spin; several loops may wait at
// once, and a loop that finds the reels turning is dropped, so loops started together yield one
// spin. Every result pays through the table rewards: coin rains, the push-all stacks, the box,
// the VIP card, the two 777 sweeps; a miss offers a spin again for a video.
//
// Sits beside SlotsMachine on "Table/SlotMachine".
#include "game/slot/SlotResultT.h"

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

class SlotSpinLoop : public engine::Component {
    ENGINE_COMPONENT(SlotSpinLoop)
public:
    static constexpr double kResultSpacingSeconds = 3.0;
    static constexpr float kLampCheckSeconds = 5.0f;  // after a 777 result
    static constexpr int kReviewSpin = 8;             // the finished spin that asks for a store review

    SlotSpinLoop() = default;
    SlotSpinLoop(const SlotSpinLoop& other) : Component(other) {}

    // Starts one waiting loop (the answer to RunSlotEvent).
    void RunSlot();
    // Pays a result (the machine's callback when its reels stop).
    void slotResult(SlotResultT result);
    // Loops waiting for their turn now.
    int WaitingLoops() const { return mWaiting; }

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine RunSlotRoutine();
    static bool CanSpin();
    static void PauseCrazyTime();
    void Sweep777(int pushAllType);

    int mWaiting = 0;
};
