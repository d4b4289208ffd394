/*
 * Keeps the cash-out record and moves its tasks through their states. Init loads or creates the
 * record, then hooks the balance rules into the player data; until it has run, the other
 * operations on the record refuse or do nothing. Balance changes, the tick and scratched cards
 * each pick the tasks that are due and pass them to NextState, which applies Transition and then
 * sends the refresh event. Changes stay in memory in Data until Save writes them out.
 */
#include "game/cashout/CashOutTaskManager.h"

#include "game/cashout/CashOutAccount.h"
#include "game/cashout/CashOutMethods.h"
#include "game/analytics/SocialMgr.h"
#include "game/config/TableStore.h"
#include "game/core/EventCenterManager.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEvents.h"
#include "game/core/LocalDataUtil.h"
#include "game/core/TimeUtil.h"

#include "engine/core/LocalClock.h"
#include "engine/core/OutsideJson.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

using engine::DateTime;
using engine::LocalClock;

namespace {

// Now plus whole days, rounded up to the next whole second: the stored form keeps no fractions,
// so the clock in memory is the one a restart reads back, and the wait is never short of the days.
DateTime DaysFromNow(int days) {
    const DateTime end = LocalClock::Now().AddDays(days);
    // The part is what lies beyond the last whole second: with a quarter second over, the missing
    // three quarters are added. An end already on a whole second is left as it is.
    const int64_t part = end.Ticks() % DateTime::TicksPerSecond;
    return part == 0 ? end : end.AddTicks(DateTime::TicksPerSecond - part);
}

}  // namespace

// ---- Creation and storage ----

void CashOutTaskManager::Init() {
    // Loading again would replace Data with the stored text and lose the transitions made since
    // the last Save.
    if (inited_) {
        engine::Log::Warn("CashOutTaskManager.Init: already initialised; the record is kept as it is");
        return;
    }
    LoadRecord();
    // Must be set before the balance rules run below, since UpdateGold and UpdateCash return at
    // once while it is false.
    inited_ = true;

    // The hooks call through Instance(), so a later instance (tests) never meets a dead one.
    GameDataManager& player = GameDataManager::Instance();
    player.UpdateGoldHook = [] { CashOutTaskManager::Instance().UpdateGold(); };
    player.UpdateCashHook = [] { CashOutTaskManager::Instance().UpdateCash(); };

    // A record made fresh (first start, or after a damaged one) or filled up with new cards
    // starts in None: line the tasks not yet started up with the balances now, so they mirror
    // them from the start and not only from the next change.
    if (player.UserData()) {
        UpdateGold();
        UpdateCash();
    }
}

// Leaves Data usable on each path: a fresh record when nothing is stored, nothing reads or the
// tasks do not fit together, otherwise the stored one after repair. Repairs go from small to
// large, so that one bad account does not cost the player the requests in progress.
void CashOutTaskManager::LoadRecord() {
    if (!LocalDataUtil::HasKey(key)) {
        Data = NewTaskData();
        return;
    }
    const std::string text = LocalDataUtil::GetString(key);
    // A damaged account goes on its own, before the rule below could take the whole list (and
    // show it in the log): the stored text is kept aside, the rest of the record reads on.
    if (nlohmann::json json = engine::OutsideJson::Parse(text); json.is_object()) {
        if (const std::string dropped = DropDamagedAccounts(json); !dropped.empty()) {
            LocalDataUtil::KeepDamaged(key, text, dropped + " read as no account");
            // The repaired text has to go back into the store, because TryGetObject below reads by
            // key and not from this parsed copy.
            LocalDataUtil::SetString(key, json.dump());
        }
    }
    // The rule of every stored record: members that do not read take a new record's values.
    std::optional<CashOutTasks> read = LocalDataUtil::TryGetObject<CashOutTasks>(key, [] { return NewTaskData(); });
    if (!read) {
        Data = NewTaskData();  // no record at all; its text is kept aside
        return;
    }
    // Filling up comes before the check: Fault demands the exact number of account texts and one
    // gold task, so a record with shorter lists would otherwise be thrown away whole.
    FillUp(*read);
    const std::string fault = Fault(*read);
    if (fault.empty()) {
        const int chosen = read->CurCashCashOutType;
        // Fault has already shown that the choice is -1 or a cash method and that the account list
        // has full length, so this index is in range.
        if (chosen >= 0 && read->CashOutInfos[static_cast<size_t>(chosen)].empty()) {
            engine::Log::Warn("CashOutTaskManager: the chosen method {} has no account; none is chosen now",
                              CashOutMethods::Name(chosen));
            read->CurCashCashOutType = -1;  // the next request asks for an account again
        }
        Data = std::move(*read);
        return;
    }
    // Tasks that do not fit together would misplace requests in progress: keep the text aside,
    // start fresh.
    LocalDataUtil::KeepDamaged(key, text, fault + "; the cash-out tasks start fresh");
    Data = NewTaskData();
}

// Works on the parsed JSON in place and returns the words for the log. Entries 0 and 2 being
// damaged gives "the accounts of Paypal, Npay". Null entries and texts with any verdict other than
// Malformed are left alone, so a method without an account does not count as damage.
std::string CashOutTaskManager::DropDamagedAccounts(nlohmann::json& record) {
    auto infos = record.find("CashOutInfos");
    if (infos == record.end() || infos->is_null()) return {};
    if (!infos->is_array()) {
        // Without the member, the list falls under the rule for members that do not read and takes
        // a new record's value.
        record.erase(infos);
        return "the account list is no list; all accounts";
    }
    std::string dropped;
    for (size_t method = 0; method < infos->size(); ++method) {
        nlohmann::json& info = (*infos)[method];
        if (info.is_null()) continue;
        if (info.is_string() && CashOutAccount::Check(info.get_ref<const std::string&>()) !=
                                    CashOutAccount::Problem::Malformed)
            continue;
        info = "";
        dropped += (dropped.empty() ? "the accounts of " : ", ") + CashOutMethods::Name(static_cast<int>(method));
    }
    return dropped;
}

// The cash tasks follow the table's row order, and a task's Index is the row it gets its card
// value from. No method is chosen and no account is filled in.
CashOutTasks CashOutTaskManager::NewTaskData() {
    CashOutTasks record;
    record.CurCashCashOutType = -1;
    record.CashOutInfos.assign(CashOutMethodCount, "");
    record.GoldTasks.push_back(NewTask(TCashOutTaskType::Gold, 0));
    const int rows = static_cast<int>(TableStore::GetRecords<CashCashOut_Record>().size());
    for (int i = 0; i < rows; ++i) record.CashTasks.push_back(NewTask(TCashOutTaskType::Cash, i));
    return record;
}

CashOutTaskData CashOutTaskManager::NewTask(TCashOutTaskType type, int index) {
    CashOutTaskData task;
    task.Type = type;
    task.Index = index;
    task.EndTime = LocalClock::Now();
    return task;
}

// Only ever lengthens a list. Five stored cash tasks and seven table rows give new tasks 5 and 6,
// each taking the list's current size as its Index; the first five keep their progress. Cash tasks
// beyond the table's rows are kept as well, and UpdateCash passes over them.
void CashOutTaskManager::FillUp(CashOutTasks& record) {
    if (record.CashOutInfos.size() < static_cast<size_t>(CashOutMethodCount))
        record.CashOutInfos.resize(CashOutMethodCount);
    if (record.GoldTasks.empty()) record.GoldTasks.push_back(NewTask(TCashOutTaskType::Gold, 0));
    const size_t rows = TableStore::GetRecords<CashCashOut_Record>().size();
    while (record.CashTasks.size() < rows)
        record.CashTasks.push_back(NewTask(TCashOutTaskType::Cash, static_cast<int>(record.CashTasks.size())));
}

// Returns the first fault found. The list sizes are checked before the tasks, because the last
// line reads GoldTasks[0].
std::string CashOutTaskManager::Fault(const CashOutTasks& record) {
    if (record.CashOutInfos.size() != static_cast<size_t>(CashOutMethodCount))
        return fmt::format("{} account texts instead of {}", record.CashOutInfos.size(), CashOutMethodCount);
    if (record.CurCashCashOutType < -1 || record.CurCashCashOutType >= static_cast<int>(FirstGiftCardMethod))
        return fmt::format("CurCashCashOutType {} is no cash method", record.CurCashCashOutType);
    if (record.GoldTasks.size() != 1) return fmt::format("{} gold tasks instead of 1", record.GoldTasks.size());

    auto taskFault = [](const CashOutTaskData& t, TCashOutTaskType type, int index) -> std::string {
        const std::string where = fmt::format("{} task {}", type == TCashOutTaskType::Cash ? "cash" : "gold", index);
        // The callers of NextState pass task.Index as the list position, so a task whose Index
        // differs from its place would move another task on.
        if (t.Type != type || t.Index != index)
            return fmt::format("{} says it is type {} at {}", where, static_cast<int>(t.Type), t.Index);
        const int state = static_cast<int>(t.State);
        // The state comes from stored data, and an enum can hold a number that none of its names
        // has, so the range is checked on the number.
        if (state < 0 || state >= TCashOutStateCount) return fmt::format("{} has no state {}", where, state);
        if (t.TaskIndex < 0 || t.TaskIndex > 2) return fmt::format("{} has task step {}", where, t.TaskIndex);
        if (t.AdNum < 0) return fmt::format("{} has {} scratches", where, t.AdNum);
        if (t.CashOutType < -1 || t.CashOutType >= CashOutMethodCount)
            return fmt::format("{} has payout method {}", where, t.CashOutType);
        return {};
    };
    for (size_t i = 0; i < record.CashTasks.size(); ++i)
        if (auto f = taskFault(record.CashTasks[i], TCashOutTaskType::Cash, static_cast<int>(i)); !f.empty()) return f;
    return taskFault(record.GoldTasks[0], TCashOutTaskType::Gold, 0);
}

void CashOutTaskManager::Save() {
    if (!CheckInited("Save")) return;  // a record never read must not replace the stored one
    LocalDataUtil::SetObject(key, Data);
    LocalDataUtil::Save();
}

// For operations where a call before Init is an error worth logging. Update, UpdateCash and
// UpdateGold test inited_ themselves and return silently, since early calls to them are harmless.
bool CashOutTaskManager::CheckInited(const char* operation) const {
    if (inited_) return true;
    engine::Log::Error("CashOutTaskManager.{}: called before Init (start-up runs it after the player record)",
                       operation);
    return false;
}

// ---- Transitions ----

std::vector<CashOutTaskData>& CashOutTaskManager::GetTasks(TCashOutTaskType type) {
    return type == TCashOutTaskType::Cash ? Data.CashTasks : Data.GoldTasks;
}

int CashOutTaskManager::CardValue(int index) {
    const auto& rows = TableStore::GetRecords<CashCashOut_Record>();
    if (index < 0 || static_cast<size_t>(index) >= rows.size()) return 0;
    return rows[static_cast<size_t>(index)].CardValue();
}

// The event goes out after the transition, so listeners see the new state. The pointer sent and
// returned points into Data's own list, so it holds only as long as that list is not resized or
// replaced. When a request takes its payment, the balance rules may move other tasks inside
// Transition, and their events then arrive before this one.
CashOutTaskData* CashOutTaskManager::NextState(TCashOutTaskType type, int index, bool success) {
    if (!CheckInited("NextState")) return nullptr;
    auto& tasks = GetTasks(type);
    if (index < 0 || static_cast<size_t>(index) >= tasks.size()) {
        engine::Log::Error("CashOutTaskManager.NextState: no {} task {} (the list holds {})",
                           type == TCashOutTaskType::Cash ? "cash" : "gold", index, tasks.size());
        return nullptr;
    }
    CashOutTaskData& task = tasks[static_cast<size_t>(index)];
    Transition(task, success);
    EventCenterManager::Send(RefreshCashOutTaskStateEvent{.Type = type, .NewData = &task});
    return &task;
}

// The state check is what makes this differ from NextState, which would, for example, take a task
// in step 1 straight to step 2 without its wait. There is no balance check here: UpdateCash and
// UpdateGold keep CanCashOut in line with the balance.
bool CashOutTaskManager::StartRequest(TCashOutTaskType type, int index) {
    if (!CheckInited("StartRequest")) return false;
    auto& tasks = GetTasks(type);
    if (index < 0 || static_cast<size_t>(index) >= tasks.size()) return false;
    if (tasks[static_cast<size_t>(index)].State != TCashOutState::CanCashOut) return false;
    return NextState(type, index, true) != nullptr;
}

// Applies one step and checks no clock, count or balance; the callers do that before they call.
// The success flag matters only in CanCashOut, where false sends the task back to None.
void CashOutTaskManager::Transition(CashOutTaskData& task, bool success) {
    task.PreState = static_cast<int>(task.State);
    switch (task.State) {
    case TCashOutState::None:
        task.State = TCashOutState::CanCashOut;
        break;
    case TCashOutState::CanCashOut:
        if (!success) {
            task.State = TCashOutState::None;
            break;
        }
        // The state moves before the balance is taken: the balance rules that run inside
        // AddReward then leave this task alone.
        task.State = TCashOutState::Task;
        task.AdNum = 0;
        // A task that has not been started stands at 0, so this gives 1, the step whose wait
        // Update watches.
        task.TaskIndex += 1;
        task.EndTime = DaysFromNow(TaskWaitDays);
        // Copied into the task so that a method chosen later does not change a request already
        // under way.
        task.CashOutType = Data.CurCashCashOutType;
        if (task.Type == TCashOutTaskType::Cash) {
            const int value = CardValue(task.Index);
            EventCenterManager::Request(TrackAttributionEvent{CashOutEventToken});
            // Card values are in hundredths: 5000 is reported as 50.0, while the balance below
            // loses the full 5000.
            SocialMgr::Instance().SendCollecEvent(static_cast<float>(value) / 100.0f);
            GameDataManager::Instance().AddReward(Reward::Cash, -value);
        } else {
            GameDataManager::Instance().AddReward(Reward::Gold, -GoldCashOutCost);
        }
        break;
    case TCashOutState::Task:
        // The end of step 1 changes only TaskIndex; the state stays Task, and the count starts
        // from zero for the scratches. From step 2 the task goes on to Review, where EndTime is
        // used again for the new wait.
        if (task.TaskIndex == 1) {
            task.AdNum = 0;
            task.TaskIndex = 2;
        } else {
            task.State = TCashOutState::Review;
            task.EndTime = DaysFromNow(ReviewDays);
        }
        break;
    case TCashOutState::Review:
        task.State = TCashOutState::NeedGem;
        task.CoTime = LocalClock::Now();
        break;
    // The road ends here: the state stays as it is, though PreState is now equal to it.
    case TCashOutState::TaskFail:
    case TCashOutState::NeedGem:
        break;
    }
}

// The number and the text are both checked before anything is written, so a refused call leaves
// the earlier account and the chosen method untouched.
void CashOutTaskManager::SaveCashOutInfo(CashOutEnum e, const std::string& info) {
    if (!CheckInited("SaveCashOutInfo")) return;
    const int method = static_cast<int>(e);
    if (method < 0 || method >= CashOutMethodCount) {
        engine::Log::Error("CashOutTaskManager.SaveCashOutInfo: {} is no payout method; nothing stored", method);
        return;
    }
    if (const auto problem = CashOutAccount::Check(info); problem != CashOutAccount::Problem::None) {
        engine::Log::Error("CashOutTaskManager.SaveCashOutInfo: the account for {} is {} ({}); nothing stored",
                           CashOutMethods::Name(method), problem == CashOutAccount::Problem::Empty ? "empty" : "malformed",
                           CashOutAccount::Masked(info));
        return;
    }
    Data.CashOutInfos[static_cast<size_t>(method)] = info;
    engine::Log::Info("CashOutTaskManager: account {} stored for {}", CashOutAccount::Masked(info),
                      CashOutMethods::Name(method));
    // A gift card's account is stored without becoming the choice. This keeps CurCashCashOutType
    // among the cash methods, the range that Fault accepts when the record is next loaded.
    if (e < FirstGiftCardMethod) {
        Data.CurCashCashOutType = method;
        EventCenterManager::Send<UpdateCashoutInfoEvent>();
    }
}

// ---- Time, scratches and balances ----

void CashOutTaskManager::Update() {
    if (!inited_) return;  // the tick starts after Init; nothing to move before it
    // A task makes at most one transition per tick. After ten days away, step 1 ends on the next
    // tick, but the review's seven days start only when the last scratch is counted, not at the
    // old EndTime. Transition never adds or removes tasks, so the list can be walked while they
    // change.
    auto tick = [this](TCashOutTaskType type) {
        for (auto& task : GetTasks(type)) {
            const bool waitingDayOver = task.State == TCashOutState::Task && task.TaskIndex == 1;
            const bool reviewOver = task.State == TCashOutState::Review;
            if ((waitingDayOver || reviewOver) && TimeUtil::HasGone(task.EndTime)) NextState(type, task.Index, true);
        }
    };
    tick(TCashOutTaskType::Gold);
    tick(TCashOutTaskType::Cash);
}

// One card counts in full for each task in step 2, not shared out between them: with two tasks at
// 9 and 4, it takes the first to 10 and into Review and the second to 5.
void CashOutTaskManager::PlayScratch() {
    if (!CheckInited("PlayScratch")) return;
    auto count = [this](TCashOutTaskType type) {
        for (auto& task : GetTasks(type)) {
            if (task.State != TCashOutState::Task || task.TaskIndex != 2) continue;
            task.AdNum += 1;
            if (task.AdNum >= TaskNeed) NextState(type, task.Index, true);
        }
    };
    count(TCashOutTaskType::Cash);
    count(TCashOutTaskType::Gold);
}

// Compares each card with the whole balance, so several can be available at once. With 6000 in
// cash, cards of 5000 and 3000 are both available; starting the first leaves 1000, and the run
// caused by that payment puts the second back to None. Tasks already started match neither branch.
void CashOutTaskManager::UpdateCash() {
    if (!inited_) return;  // a cash change before Init: Init lines the tasks up itself
    const int cash = GameDataManager::Instance().GetNumByType(Reward::Cash);
    const size_t rows = TableStore::GetRecords<CashCashOut_Record>().size();
    for (auto& task : Data.CashTasks) {
        // CardValue would give 0 for such a task, and a balance of zero or more would then make it
        // available.
        if (static_cast<size_t>(task.Index) >= rows) continue;  // its card left the table: no value to mirror
        const int value = CardValue(task.Index);
        if (task.State == TCashOutState::CanCashOut && cash < value)
            NextState(TCashOutTaskType::Cash, task.Index, false);
        else if (task.State == TCashOutState::None && cash >= value)
            NextState(TCashOutTaskType::Cash, task.Index, true);
    }
}

// The limit is one below the cost: 5000000 gold makes the exchange available and 4999999 does not,
// so an available task can be paid for in full.
void CashOutTaskManager::UpdateGold() {
    if (!inited_) return;
    const int gold = GameDataManager::Instance().GetNumByType(Reward::Gold);
    // The entry is there because a loaded or fresh record has exactly one gold task.
    CashOutTaskData& task = Data.GoldTasks[0];
    if (task.State == TCashOutState::CanCashOut && gold <= GoldCanCashOutAbove)
        NextState(TCashOutTaskType::Gold, 0, false);
    else if (task.State == TCashOutState::None && gold > GoldCanCashOutAbove)
        NextState(TCashOutTaskType::Gold, 0, true);
}
