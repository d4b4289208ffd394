/*
 * Lends out coins by kind from queues that start with one scene template each. Collect fills the
 * queues once, on Awake or on the first take or return, whichever comes first. GetPoolItem
 * detaches a coin and may leave a copy in its place; BackToPool stops the coin and puts it at the
 * end of its kind's queue.
 */
#include "game/table/CoinPool.h"

#include "game/table/Coin.h"

#include "engine/core/Log.h"
#include "engine/scene/JsonFields.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

void CoinPool::Awake() { Collect(); }

void CoinPool::Collect() {
    // A second pass would replace each queue it finds a child for with a single coin and lose the
    // other idle ones.
    if (collected_) return;
    collected_ = true;
    // One queue per kind, holding only that kind's template (a later template of a kind wins).
    for (int i = 0; i < gameObject()->childCount(); ++i) {
        engine::GameObject* child = gameObject()->GetChild(i);
        Coin* coin = child->GetComponent<Coin>();
        if (!coin) continue;
        child->SetActive(false);
        coinPool[coin->coinType] = std::deque<Coin*>{coin};
    }
}

Coin* CoinPool::GetPoolItem(CoinType type) {
    Collect();
    auto it = coinPool.find(type);
    if (it == coinPool.end() || it->second.empty()) {
        engine::Log::Error("CoinPool: no coin template of kind {}", static_cast<int>(type));
        return nullptr;
    }
    auto& queue = it->second;
    Coin* coin = queue.front();
    queue.pop_front();
    // A lone template leaves 0 idle, so one copy is made and one stays ready; with 11 idle and a
    // minimum of 10, none is made. Copying the coin just taken means the queue never needs a
    // separate master.
    if (static_cast<int>(queue.size()) < PoolMinNumber) {
        engine::GameObject* copy = engine::GameObject::Instantiate(*coin->gameObject(), gameObject());
        copy->SetActive(false);
        queue.push_back(copy->GetComponent<Coin>());
    }
    coin->gameObject()->SetParent(nullptr);
    return coin;
}

void CoinPool::BackToPool(Coin* coin) {
    if (!coin) return;
    Collect();
    engine::GameObject* object = coin->gameObject();
    object->SetActive(false);
    object->SetParent(gameObject());
    // The queue is chosen by the coin's current kind, so coinType must not change while the coin
    // is out.
    auto& queue = coinPool[coin->coinType];
    if (!queue.empty() && queue.front() != coin)
        object->transform().SetPosition(queue.front()->transform().position());
    if (auto* rb = coin->Rb()) {
        rb->SetVelocity(engine::Vec3(0.0f));
        rb->SetAngularVelocity(engine::Vec3(0.0f));
        // The coin goes back kinematic and GetPoolItem does not undo this, so the taker must
        // release the body before it can fall.
        rb->SetIsKinematic(true);
    }
    queue.push_back(coin);
}

int CoinPool::IdleCount(CoinType type) const {
    auto it = coinPool.find(type);
    return it == coinPool.end() ? 0 : static_cast<int>(it->second.size());
}

void CoinPool::Load(const nlohmann::json& fields) {
    engine::json_fields::Read(fields, "CoinPool", "PoolMinNumber", PoolMinNumber);
}

void CoinPool::Save(nlohmann::json& fields) const { fields["PoolMinNumber"] = PoolMinNumber; }
