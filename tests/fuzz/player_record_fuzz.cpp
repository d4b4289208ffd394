// The stored player record ("ROvaredData") as the game reads it at start-up: whatever the text,
// loading gives a record, the day checks run on it, and the record the game saves reads back
// member for member.
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"

#include "engine/core/OutsideJson.h"
#include "engine/platform/PrefsStore.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/core/JsonRecord.h"

FUZZ_TARGET(player_record) {
    fuzz::FreshStore();
    auto& store = engine::PrefsStore::Instance();
    store.SetString(GameDataManager::saveKey, std::string(input));
    GameDataManager::ResetForTests();
    auto& manager = GameDataManager::Instance();
    manager.LoadData();
    FUZZ_EXPECT(manager.Data != nullptr, "loading always gives a record");
    manager.UpdateDayAndPeriod();
    manager.AddReward(Reward::GameCard, -1);
    manager.Save();

    const auto saved = engine::OutsideJson::Parse(store.GetString(GameDataManager::saveKey));
    FUZZ_EXPECT(saved.is_object(), "the saved record is a JSON object");
    GameData again;
    std::vector<std::string> problems;
    JsonRecord::Read(saved, again, problems);
    FUZZ_EXPECT(problems.empty(), "every member of the saved record reads back");
    FUZZ_EXPECT(JsonRecord::Write(again).dump() == JsonRecord::Write(*manager.Data).dump(),
                "the saved record reads back as it was");
    GameDataManager::ResetForTests();
}
