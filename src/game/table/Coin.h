#pragma once
// A coin on the table. Coins are pooled (CoinPool): one that falls into the collector or onto
// the floor goes back to its pool instead of being destroyed.
#include "game/table/CoinType.h"
#include "game/table/TableItem.h"

class Coin : public TableItem {
    ENGINE_COMPONENT(Coin)
public:
    static constexpr float kCoinScale = 2.6f;

    CoinType coinType = CoinType::Green1;
    // Set on the coins laid on the table in the scene: they play on the very first run only.
    bool NeedInitWakeUp = false;
    // Written to the save for its readers; the rotation was frozen for the fall when it was saved.
    bool Freezon = false;
    // Where the coin was released.
    engine::Vec3 BeginPos{0.0f};

    Coin() = default;

    bool IsCash() const { return CoinTypeIsCash(coinType); }
    int getCoinNumber() const { return CoinTypeValue(coinType); }
    // Leaves the table: back to the pool, unregistered.
    void DropEmpty();

    void Start() override;
    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;

protected:
    void WriteOwnFields(nlohmann::ordered_json& out) const override;
    void OnReachCollector() override;
    void OnReachFloor() override;
};
