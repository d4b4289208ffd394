// The table save ("tabledata") as a game run lays it out at its start: whatever the text, the
// items it names come onto the table of a running game and fall for a sixth of a second,
// and the save the game then writes reads back whole.
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"

#include "engine/platform/PrefsStore.h"
#include "game/core/StorageKeys.h"
#include "game/table/TableItem.h"
#include "game/table/TableItemManager.h"

#include <set>
#include <string>

namespace {

// Side keys where a save that did not read is kept ("tabledata.damaged", ".damaged.2", ...).
int DamagedCopies() {
    int n = 0;
    const std::string prefix = std::string(StorageKeys::tabledata) + ".damaged";
    for (const auto& [key, value] : engine::PrefsStore::Instance().All()) n += key.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

std::set<uint64_t> ItemsNow() {
    std::set<uint64_t> ids;
    for (const auto& [id, item] : TableItemManager::Existing()->dataItems()) ids.insert(id);
    return ids;
}

// Lays `text` out and lets it settle; the new items leave the table again afterwards.
void Restore(Harness& game, const std::string& text) {
    engine::PrefsStore::Instance().SetString(StorageKeys::tabledata, text);
    TableItemManager::Existing()->loadDataFromLocal();
    game.Frames(10);
}

void RemoveNewItems(Harness& game, const std::set<uint64_t>& before) {
    std::vector<TableItem*> added;
    for (const auto& [id, item] : TableItemManager::Existing()->dataItems())
        if (!before.contains(id)) added.push_back(item);
    for (TableItem* item : added) item->LeaveAndDestroy();
    game.Frames(1);
}

}  // namespace

FUZZ_TARGET(table_save) {
    Harness& game = fuzz::PlayingGame();
    const std::set<uint64_t> before = ItemsNow();
    Restore(game, std::string(input));

    TableItemManager::Existing()->SaveTableItems();
    const std::string saved = engine::PrefsStore::Instance().GetString(StorageKeys::tabledata);
    const int damaged = DamagedCopies();
    RemoveNewItems(game, before);
    Restore(game, saved);
    FUZZ_EXPECT(DamagedCopies() == damaged, "the table the game saved reads back whole");
    RemoveNewItems(game, before);
}
