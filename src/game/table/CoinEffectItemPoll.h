#pragma once
// The pool of collect-effect objects (the flying number and coin of a collected coin). Its
// children in the scene are the effect objects; a taken effect is active and counted as playing
// until it comes back. The pool deals in the effect objects; the effect component on them is
// the collection rules' own.
#include "game/core/MonoSingleton.h"

#include "engine/scene/GameObject.h"

#include <cstdint>
#include <deque>
#include <map>

class CoinEffectItemPoll : public MonoSingleton<CoinEffectItemPoll> {
    ENGINE_COMPONENT(CoinEffectItemPoll)
public:
    int PoolMinNumber = 20;
    std::deque<engine::GameObject*> coinPool;
    std::map<uint64_t, engine::GameObject*> outCoin;

    // An effect object: active, a child of the pool, recorded as playing. Null when the pool is empty.
    engine::GameObject* GetPoolItem();
    // The effect component on a taken object (T: the effect class).
    template <class T> T* GetPoolItemAs() {
        engine::GameObject* object = GetPoolItem();
        return object ? object->GetComponent<T>() : nullptr;
    }
    void BackToPool(engine::GameObject* effect);

    void Awake() override;
    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;

private:
    void Collect();
    bool collected_ = false;
};
