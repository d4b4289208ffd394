#pragma once
// The cash-out requests. Every cash card of the CashCashOut table and the one gold exchange is a
// task that walks a fixed road:
//
//   None --balance covers the card--> CanCashOut --player starts it--> Task step 1 (one day)
//        <--balance drops below------            (card value taken)   --> Task step 2 (10 scratches)
//                                                                      --> Review (seven days)
//                                                                      --> NeedGem (the history)
//
// The balance rules run after every gold / cash change (installed into GameDataManager's hooks
// by Init), the timed steps on the one-second tick the start-up object runs, the scratch step on
// every scratched card. Every transition raises RefreshCashOutTaskStateEvent with the task; a new
// chosen cash method raises UpdateCashoutInfoEvent. The record is stored under "CashOutTask" by
// Save (the start-up object's save step).
//
//   auto& cashOut = CashOutTaskManager::Instance();
//   cashOut.Init();                                          // start-up, after the player record
//   cashOut.SaveCashOutInfo(CashOutEnum::Paypal, "me@x.y");  // the chosen method
//   cashOut.NextState(TCashOutTaskType::Cash, 0, true);      // start the request of card 0
#include "game/cashout/CashOutEnum.h"
#include "game/cashout/CashOutTaskData.h"
#include "game/cashout/CashOutTasks.h"
#include "game/core/Singleton.h"
#include "game/core/StorageKeys.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

class CashOutTaskManager : public Singleton<CashOutTaskManager> {
public:
    static constexpr const char* key = StorageKeys::CashOutTask;
    static constexpr int TaskNeed = 10;                   // scratched cards of task step 2
    static constexpr int GoldCashOutCost = 5000000;       // gold the gold exchange takes
    static constexpr int GoldCanCashOutAbove = 4999999;   // gold above this makes it available
    static constexpr int TaskWaitDays = 1;                // task step 1
    static constexpr int ReviewDays = 7;
    // The attribution SDK's event token of a started cash request.
    static constexpr const char* CashOutEventToken = "kjd3fe";

    // The record; filled by Init. Screens read it (accounts, chosen method, tasks).
    CashOutTasks Data;

    // Reads the stored record, or makes a fresh one (also for a stored record that does not
    // read, whose text is kept aside first). Installs the balance rules into the player record's
    // gold and cash hooks and brings the tasks not yet started in line with the balances.
    void Init();
    bool IsInited() const { return inited_; }

    // CashTasks for Cash, GoldTasks otherwise.
    std::vector<CashOutTaskData>& GetTasks(TCashOutTaskType type);
    // One transition of the task at `index` of the list of `type` (see the source); raises
    // RefreshCashOutTaskStateEvent also when nothing changed. Null for an index not in the list.
    CashOutTaskData* NextState(TCashOutTaskType type, int index, bool success);
    // The player starts the request of an available card (NextState from CanCashOut). False, and
    // nothing done, for a task in any other state: a second tap must not move a request on.
    bool StartRequest(TCashOutTaskType type, int index);
    // Stores the account text of method `e` as typed; a cash method also becomes the chosen one
    // (UpdateCashoutInfoEvent). An empty or malformed account (CashOutAccount) is refused and
    // logged in its masked form, as every account is.
    void SaveCashOutInfo(CashOutEnum e, const std::string& info);

    // The one-second tick: the waiting day and the review end when their EndTime has passed.
    void Update();
    // One scratched card: counts task step 2 of every task in it; the tenth starts the review.
    void PlayScratch();
    // After every cash change: tasks not started follow the cash balance.
    void UpdateCash();
    // After every gold change: the gold task follows the gold balance.
    void UpdateGold();
    // Writes the record under "CashOutTask" and flushes the store.
    void Save();

    // The card value (hundredths) of cash task `index`; 0 when the table has no such row.
    static int CardValue(int index);

private:
    static CashOutTasks NewTaskData();
    // Empties the stored accounts that are no account text (CashOutAccount); names them for the
    // log, or returns "" when every account reads.
    static std::string DropDamagedAccounts(nlohmann::json& record);
    static CashOutTaskData NewTask(TCashOutTaskType type, int index);
    // Why a read record cannot be used; empty when it can.
    static std::string Fault(const CashOutTasks& record);
    // Lists shorter than the tables and the payout methods ask for are filled up with fresh
    // entries (a card added to the table since the record was stored).
    static void FillUp(CashOutTasks& record);
    void LoadRecord();
    bool CheckInited(const char* operation) const;
    void Transition(CashOutTaskData& task, bool success);

    bool inited_ = false;
};
