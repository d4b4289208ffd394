#include "game/table/TableSpawn.h"

#include "game/table/BigCashIconItem.h"
#include "game/table/CoinType.h"
#include "game/table/GameManager.h"
#include "game/table/TableItem.h"
#include "game/table/TableItemManager.h"

#include <algorithm>

namespace {

// The play field between the side walls, from under the drop markers to the front edge.
constexpr float kLeftX = -2.2f, kRightX = 2.2f;
constexpr float kBackZ = 1.2f, kFrontZ = -2.9f;
constexpr float kSpawnHeight = 0.25f;
// Places past the front edge, up to z 1.2, lie over the collector: an item there falls straight in.
constexpr float kPastFrontEdge = 1.2f;

}  // namespace

TableItem* SpawnTableItem(const std::string& kind, int type, float x, float z, std::string& error) {
    auto parsed = TableItemTypeFromName(kind);
    if (!parsed) {
        error = "unknown table item kind '" + kind + "'";
        return nullptr;
    }
    if (x < 0.0f || x > 1.0f || z < 0.0f || z > kPastFrontEdge) {
        error = "spawn place must lie within 0..1 (z up to 1.2, past the front edge)";
        return nullptr;
    }
    if (*parsed == TableItemType::Coin && (type < kFirstPooledCoinType || type > kLastPooledCoinType)) {
        error = "a coin needs a coin type from 1 to 14";
        return nullptr;
    }
    if (*parsed == TableItemType::Chip && (type < 1 || type > 3)) {
        error = "a big-cash icon needs its row, 1 to 3";
        return nullptr;
    }
    GameManager* game = GameManager::Existing();
    TableItemManager* items = TableItemManager::Existing();
    if (!game || !items) {
        error = "the table is not there yet";
        return nullptr;
    }
    TableItem* item = items->GetItem(*parsed, static_cast<CoinType>(type));
    if (!item) {
        error = "no " + kind + " could be made";
        return nullptr;
    }
    const float wx = kLeftX + (kRightX - kLeftX) * x;
    const float wz = kBackZ + (kFrontZ - kBackZ) * z;
    game->Release(item, {wx, kSpawnHeight, wz}, 0.0f);
    return item;
}
