#include "game/table/CollectOtherEffectMgr.h"

#include "game/table/BigCashControl.h"
#include "game/table/CollectOtherEffect.h"
#include "game/table/EffectSpace.h"

#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"

#include <nlohmann/json.hpp>

void CollectOtherEffectMgr::Load(const nlohmann::json& fields) { EffectObj = fields.value("effect", EffectObj); }

void CollectOtherEffectMgr::Save(nlohmann::json& fields) const { fields["effect"] = EffectObj; }

void CollectOtherEffectMgr::Awake() {
    EndPos = gameObject()->Find("EndPos");
    VipEndPos = gameObject()->Find("VipEndPos");
}

void CollectOtherEffectMgr::PlayEffect(int type, TableItemType kind) {
    if (mCurEffect != nullptr || ScratchShowing()) {
        mWait.push_back({type, kind});
        return;
    }
    if (kind == TableItemType::ScratchCard) {
        if (ShowScratch) {
            ShowScratch();  // the card calls EndEffect when it closes
        } else {
            engine::Log::Warn("CollectOtherEffectMgr: no scratch card game to open; the queue goes on");
            EndEffect();
        }
        return;
    }
    engine::GameObject* object = engine::Prefab::Instantiate(EffectObj, gameObject());
    auto* effect = object ? object->GetComponent<CollectOtherEffect>() : nullptr;
    if (effect == nullptr) {
        // No flight to show: the icon still reaches its row or counter.
        engine::Log::Error("CollectOtherEffectMgr: \"{}\" is no CollectOtherEffect; the icon lands at once", EffectObj);
        if (object) engine::GameObject::Destroy(object);
        CollectOtherEffect::Land(type, kind);
        EndEffect();
        return;
    }
    object->transform().localScale = engine::Vec3(2.0f);
    mCurEffect = effect;
    playingVip_ = kind == TableItemType::CollectCoin;
    engine::Vec2 target = kind == TableItemType::Chip && BigCashControl::Instance()
                              ? BigCashControl::Instance()->GetPos(type)
                              : EffectSpace::PointOf(VipEndPos.Get());
    effect->Play(type, kind, EffectSpace::PointOf(EndPos.Get()), target);
}

void CollectOtherEffectMgr::EndEffect() {
    mCurEffect = nullptr;
    playingVip_ = false;
    if (mWait.empty()) return;
    WaitEffect next = mWait.front();
    mWait.pop_front();
    PlayEffect(next.Type, next.ItemType);
}

int CollectOtherEffectMgr::GetVipCardNum() const {
    int n = mCurEffect != nullptr && playingVip_ ? 1 : 0;
    for (const WaitEffect& w : mWait)
        if (w.ItemType == TableItemType::CollectCoin) ++n;
    return n;
}
