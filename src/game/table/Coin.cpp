/*
 * Runs a coin's life on the table: its setup, its return to the pool and its saved state. Reaching
 * the collector or the floor calls an optional hook first, and then DropEmpty if the coin is still
 * active. Coins laid out by the scene take their own path through Start, which keeps them on a
 * first run and destroys them on later ones.
 */
#include "game/table/Coin.h"

#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/table/CoinPool.h"

#include "engine/core/Log.h"
#include "engine/scene/JsonFields.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

void Coin::Start() {
    itemType = TableItemType::Coin;
    transform().localScale = engine::Vec3(kCoinScale);
    if (!NeedInitWakeUp) return;
    GameData* data = GameDataManager::UserData();
    if (data && !data->FirstEnter) {
        // The saved table replaces the coins the scene lays out.
        NoticeLeft();
        engine::GameObject::Destroy(gameObject());
        return;
    }
    wakeupRigidbodyItem(false);
    // Save writes this flag, so it is cleared here; a coin loaded with it still set would be
    // destroyed by the branch above on a later run.
    NeedInitWakeUp = false;
}

void Coin::DropEmpty() {
    if (auto* pool = CoinPool::Instance()) pool->BackToPool(this);
    NoticeLeft();
}

void Coin::OnReachCollector() {
    if (onCollector) onCollector(*this);
    // The hook may already have returned the coin.
    if (gameObject()->activeSelf()) DropEmpty();
}

void Coin::OnReachFloor() {
    if (onFloor) onFloor(*this);
    if (gameObject()->activeSelf()) DropEmpty();
}

void Coin::WriteOwnFields(nlohmann::ordered_json& out) const {
    out["coinType"] = static_cast<int>(coinType);
    out["Freezon"] = Freezon;
    out["NeedInitWakeUp"] = NeedInitWakeUp;
    out["BeginPos"] = {{"x", BeginPos.x}, {"y", BeginPos.y}, {"z", BeginPos.z}};
}

void Coin::Load(const nlohmann::json& fields) {
    TableItem::Load(fields);
    // The kind may be a number or a name, so 4 and "Green25" mean the same. When no kind can be
    // read, the error is logged and the coin keeps the one it had.
    if (auto it = fields.find("coinType"); it != fields.end()) {
        std::optional<CoinType> type;
        if (it->is_number_integer()) type = static_cast<CoinType>(it->get<int>());
        else if (it->is_string()) type = CoinTypeFromName(it->get<std::string>());
        if (type) coinType = *type;
        else engine::Log::Error("Coin.coinType: {} is no coin kind", it->dump());
    }
    engine::json_fields::Read(fields, "Coin", "NeedInitWakeUp", NeedInitWakeUp);
}

void Coin::Save(nlohmann::json& fields) const {
    TableItem::Save(fields);
    fields["coinType"] = static_cast<int>(coinType);
    fields["NeedInitWakeUp"] = NeedInitWakeUp;
}
