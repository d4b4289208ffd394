#pragma once
// Decides what the next spin pays. A player's first nine spins follow a fixed script (two 777
// sweeps, the two 160-coin stacks and a box first, then small gold rains); later spins are drawn
// from fixed weights, the VIP card only while the player is below the badge maximum. The test
// panel's slot buttons (GameManager.slotQueue) force the next results ahead of both.
#include "game/core/Singleton.h"
#include "game/slot/SlotResultT.h"

#include <optional>

class SlotsConfigManager : public Singleton<SlotsConfigManager> {
public:
    static constexpr int kScriptedSpins = 9;
    static constexpr int kDrawRange = 300;  // r in 0..299

    // The result of the spin about to turn (the record's SlotCount is the spins finished before it).
    SlotResultT GetSlotResult();

    // The scripted result of the spin after `slotCount` finished ones; none once the script is over.
    static std::optional<SlotResultT> ScriptedResult(int slotCount);
    // The weighted result for a draw r in 0..299; `vipCapReached` turns the VIP card into Gold20.
    static SlotResultT DrawnResult(int r, bool vipCapReached);
    // The result a test button's index stands for; none for the random button (-1) and unknown indices.
    static std::optional<SlotResultT> TestButtonResult(int index);
    // VIP cards held, lying on the table and flying to the counter reach the badge maximum.
    static bool VipCapReached();
};
