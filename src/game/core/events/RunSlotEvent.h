#pragma once
// Spins are waiting: the slot machine's spin loop runs (GameManager.RunSlot of the rules). The
// table asks on every change of the waiting spins while some wait, and when it starts with spins
// waiting; several loops may run at once, as the rules allow. Sent as a request: without a slot
// machine in the build it is logged once.

struct RunSlotEvent {
    static constexpr const char* kReceiver = "the slot machine's spin loop";
};
