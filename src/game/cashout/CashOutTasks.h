#pragma once
// The stored cash-out record under "CashOutTask": the player's payout accounts, the chosen cash
// method, one task per cash card and the one gold exchange task.
#include "game/cashout/CashOutTaskData.h"

#include <string>
#include <vector>

class CashOutTasks {
public:
    std::vector<std::string> CashOutInfos;  // account text per CashOutEnum; "" = not entered
    int CurCashCashOutType = -1;            // CashOutEnum chosen for cash requests; -1 = none yet
    std::vector<CashOutTaskData> CashTasks;  // one per CashCashOut row, in table order
    std::vector<CashOutTaskData> GoldTasks;  // exactly one: the gold exchange

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("CashOutInfos", self.CashOutInfos);
        field("CurCashCashOutType", self.CurCashCashOutType);
        field("CashTasks", self.CashTasks);
        field("GoldTasks", self.GoldTasks);
    }
};
