/*
 * Runs the collector's icon flights one after another. PlayEffect either queues a request or
 * starts it, and EndEffect, called when a flight or scratch card is over, frees the slot and feeds
 * the oldest waiting request back into PlayEffect. The slot is taken while mCurEffect is set or a
 * scratch card is showing, so a finished flight has to call EndEffect or the queue stands still.
 */
#include "game/table/CollectOtherEffectMgr.h"

#include "game/table/BigCashControl.h"
#include "game/table/CollectOtherEffect.h"
#include "game/table/EffectSpace.h"
#include "game/core/EventCenterManager.h"
#include "game/core/events/ShowScratchCardEvent.h"
#include "game/ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"

#include <nlohmann/json.hpp>

void CollectOtherEffectMgr::Load(const nlohmann::json& fields) { EffectObj = fields.value("effect", EffectObj); }

void CollectOtherEffectMgr::Save(nlohmann::json& fields) const { fields["effect"] = EffectObj; }

bool CollectOtherEffectMgr::ScratchShowing() { return UIManager::ScratchCardShowing; }

void CollectOtherEffectMgr::Awake() {
    EndPos = gameObject()->Find("EndPos");
    VipEndPos = gameObject()->Find("VipEndPos");
}

void CollectOtherEffectMgr::PlayEffect(int type, TableItemType kind) {
    if (mCurEffect != nullptr || ScratchShowing()) {
        mWait.push_back({type, kind});
        return;
    }
    // A scratch card leaves mCurEffect null; while it is open, ScratchShowing is what makes later
    // requests wait.
    if (kind == TableItemType::ScratchCard) {
        // The card calls EndEffect when it closes; with no card to open the queue goes on.
        if (!EventCenterManager::Request(ShowScratchCardEvent{})) EndEffect();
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
    mPlayingVip = kind == TableItemType::CollectCoin;
    // Big-cash icons aim at their row; a VIP card, or a chip with no BigCashControl present, goes
    // to VipEndPos.
    engine::Vec2 target = kind == TableItemType::Chip && BigCashControl::Instance()
                              ? BigCashControl::Instance()->GetPos(type)
                              : EffectSpace::PointOf(VipEndPos.Get());
    effect->Play(type, kind, EffectSpace::PointOf(EndPos.Get()), target);
}

void CollectOtherEffectMgr::EndEffect() {
    mCurEffect = nullptr;
    mPlayingVip = false;
    if (mWait.empty()) return;
    // Copied and popped before PlayEffect runs, since that call can itself append to mWait or come
    // back here through EndEffect.
    WaitEffect next = mWait.front();
    mWait.pop_front();
    PlayEffect(next.Type, next.ItemType);
}

// VIP cards collected but still on their way: with one flying and two waiting the result is 3.
int CollectOtherEffectMgr::GetVipCardNum() const {
    int n = mCurEffect != nullptr && mPlayingVip ? 1 : 0;
    for (const WaitEffect& w : mWait)
        if (w.ItemType == TableItemType::CollectCoin) ++n;
    return n;
}
