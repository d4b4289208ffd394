#pragma once
// One cash-out task: where it is in its list, its state and the clocks of its timed steps.
// Stored as a member of the "CashOutTask" record, fields in this order.
#include "game/cashout/TCashOutState.h"
#include "game/cashout/TCashOutTaskType.h"

#include "engine/core/DateTime.h"
#include "engine/core/LocalClock.h"

class CashOutTaskData {
public:
    TCashOutTaskType Type = TCashOutTaskType::Gold;
    int Index = 0;  // position in its list: the CashCashOut row of a cash task, 0 for the gold task
    TCashOutState State = TCashOutState::None;
    int PreState = 0;    // the state before the last transition (kept, not read)
    int AdNum = 0;       // scratched cards counted in task step 2
    int TaskIndex = 0;   // 0 before the request, 1 = the waiting day, 2 = the scratch step
    engine::DateTime EndTime = engine::LocalClock::Now();  // end of the waiting day or of the review
    int CashOutType = -1;  // CashOutEnum fixed when the request started; -1 before
    engine::DateTime CoTime;  // when the task reached NeedGem

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("Type", self.Type);
        field("Index", self.Index);
        field("State", self.State);
        field("PreState", self.PreState);
        field("AdNum", self.AdNum);
        field("TaskIndex", self.TaskIndex);
        field("EndTime", self.EndTime);
        field("CashOutType", self.CashOutType);
        field("CoTime", self.CoTime);
    }
};
