#include "game/table/CollectOtherEffectMgr.h"

#include "game/table/BigCashControl.h"
#include "game/table/CollectOtherEffect.h"
#include "game/table/EffectSpace.h"

// The scratch card game plugs in when this build has it.
#if __has_include("game/scratch/ScratchCardView.h")
#include "game/scratch/ScratchCardView.h"
#define COIN_HAS_SCRATCH_CARD 1
#endif

#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"

#include <nlohmann/json.hpp>

void CollectOtherEffectMgr::Load(const nlohmann::json& fields) { EffectObj = fields.value("effect", EffectObj); }

void CollectOtherEffectMgr::Save(nlohmann::json& fields) const { fields["effect"] = EffectObj; }

bool CollectOtherEffectMgr::ScratchShowing() {
    if (IsScratchShowing) return IsScratchShowing();
#ifdef COIN_HAS_SCRATCH_CARD
    return ScratchCardView::HasShow;
#else
    return false;
#endif
}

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
        // The card calls EndEffect when it closes.
        if (ShowScratch) {
            ShowScratch();
            return;
        }
#ifdef COIN_HAS_SCRATCH_CARD
        ScratchCardView::ShowScratch(0);
#else
        engine::Log::Warn("CollectOtherEffectMgr: no scratch card game to open; the queue goes on");
        EndEffect();
#endif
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
