// The stored cash-out tasks ("CashOutTask") as start-up reads them: whatever the text, the tasks
// that come out take the balance rules, the one-second tick and a scratched card, and what the
// game saves reads back as it was.
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"

#include "engine/core/LocalClock.h"
#include "engine/core/OutsideJson.h"
#include "engine/platform/PrefsStore.h"
#include "game/cashout/CashOutTaskManager.h"
#include "game/core/GameDataManager.h"
#include "game/core/JsonRecord.h"

FUZZ_TARGET(cashout_record) {
    fuzz::FreshStore();
    auto& store = engine::PrefsStore::Instance();
    store.SetString(CashOutTaskManager::key, std::string(input));
    GameDataManager::ResetForTests();
    CashOutTaskManager::ResetForTests();
    GameDataManager::Instance().LoadData();  // a new player: no record stored
    auto& tasks = CashOutTaskManager::Instance();
    tasks.Init();
    tasks.Update();
    GameDataManager::Instance().AddReward(Reward::Cash, 100000);
    GameDataManager::Instance().AddReward(Reward::Gold, 6000000);
    tasks.PlayScratch();
    engine::LocalClock::Shift(8 * 86400.0);
    tasks.Update();
    tasks.Save();

    const auto saved = engine::OutsideJson::Parse(store.GetString(CashOutTaskManager::key));
    FUZZ_EXPECT(saved.is_object(), "the saved tasks are a JSON object");
    CashOutTasks again;
    std::vector<std::string> problems;
    JsonRecord::Read(saved, again, problems);
    FUZZ_EXPECT(problems.empty(), "every member of the saved tasks reads back");
    FUZZ_EXPECT(JsonRecord::Write(again).dump() == JsonRecord::Write(tasks.Data).dump(),
                "the saved tasks read back as they were");
    CashOutTaskManager::ResetForTests();
    GameDataManager::ResetForTests();
}
