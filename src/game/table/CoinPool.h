#pragma once
// The pool of coin objects: its children in the scene are the coin templates, one per kind.
// Taking a coin never empties a kind's queue: below PoolMinNumber idle coins, taking one makes
// one more copy; a returned coin waits, inactive, under the pool.
#include "game/core/MonoSingleton.h"
#include "game/table/CoinType.h"

#include <deque>
#include <map>

class Coin;

class CoinPool : public MonoSingleton<CoinPool> {
    ENGINE_COMPONENT(CoinPool)
public:
    int PoolMinNumber = 10;
    std::map<CoinType, std::deque<Coin*>> coinPool;

    // A coin of the kind, detached from the pool (no parent, inactive); null when the kind has no template.
    Coin* GetPoolItem(CoinType type);
    void BackToPool(Coin* coin);
    // Idle coins of a kind.
    int IdleCount(CoinType type) const;

    void Awake() override;
    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;

private:
    void Collect();
    bool collected_ = false;
};
