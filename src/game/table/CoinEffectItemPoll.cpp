/*
 * Lends out effect objects and takes them back in first-in, first-out order. An effect is either
 * idle in coinPool or playing in outCoin, and GetPoolItem and BackToPool move it between the two.
 */
#include "game/table/CoinEffectItemPoll.h"

#include "engine/core/Log.h"
#include "engine/scene/JsonFields.h"

void CoinEffectItemPoll::Awake() { Collect(); }

// Runs once, from Awake or from an earlier GetPoolItem. A second pass would queue playing effects
// again, since they remain children of the pool.
void CoinEffectItemPoll::Collect() {
    if (collected_) return;
    collected_ = true;
    for (int i = 0; i < gameObject()->childCount(); ++i) {
        engine::GameObject* child = gameObject()->GetChild(i);
        child->SetActive(false);
        coinPool.push_back(child);
    }
}

engine::GameObject* CoinEffectItemPoll::GetPoolItem() {
    Collect();
    if (coinPool.empty()) {
        engine::Log::Error("CoinEffectItemPoll: the pool holds no effect object");
        return nullptr;
    }
    engine::GameObject* effect = coinPool.front();
    coinPool.pop_front();
    // With the minimum at 20 and 20 idle, taking one leaves 19, so a copy brings it back to 20.
    // The copy is made while the effect is still inactive.
    if (static_cast<int>(coinPool.size()) < PoolMinNumber) {
        engine::GameObject* copy = engine::GameObject::Instantiate(*effect, gameObject());
        copy->SetActive(false);
        coinPool.push_back(copy);
    }
    outCoin[effect->id()] = effect;
    effect->SetActive(true);
    return effect;
}

void CoinEffectItemPoll::BackToPool(engine::GameObject* effect) {
    if (!effect) return;
    effect->SetActive(false);
    effect->SetParent(gameObject());
    outCoin.erase(effect->id());
    coinPool.push_back(effect);
}

void CoinEffectItemPoll::Load(const nlohmann::json& fields) {
    engine::json_fields::Read(fields, "CoinEffectItemPoll", "PoolMinNumber", PoolMinNumber);
}

void CoinEffectItemPoll::Save(nlohmann::json& fields) const { fields["PoolMinNumber"] = PoolMinNumber; }
