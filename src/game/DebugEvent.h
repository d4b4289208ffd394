#pragma once
// Test buttons that force the outcome of the next slot spins: each puts one outcome index into
// the table's slot queue (GameManager.slotQueue) and announces a waiting spin
// (SlotNumChangeEvent); the random button puts -1 and announces nothing. Without a table the
// press is logged and lost.
#include "engine/scene/Component.h"

class DebugEvent : public engine::Component {
    ENGINE_COMPONENT(DebugEvent)

public:
    void randomSlot() { Put(-1); }
    void slotGold25() { Put(0); }
    void slotGold50() { Put(1); }
    void slotGold75() { Put(2); }
    void slotGold150() { Put(3); }
    void slotGold300() { Put(4); }
    void slotMoney25() { Put(5); }
    void slotMoney50() { Put(6); }
    void slotMoney75() { Put(7); }
    void slotCircleMoney() { Put(8); }
    void slotStackMoney() { Put(9); }
    void slotAmazeCard() { Put(10); }
    void slotChip1000() { Put(11); }
    void slotChip5000() { Put(12); }
    void slotChip10000() { Put(13); }
    void slotChip100000() { Put(14); }
    void slotChip1000000() { Put(15); }
    void slotChipCoin() { Put(16); }
    void slot777() { Put(20); }
    void slot777Reward() { Put(21); }
    void slotScratch() { Put(22); }
    void slotTickt() { Put(23); }
    // The key button shares the ticket's index.
    void slotKey() { Put(23); }

private:
    static void Put(int index);
};
