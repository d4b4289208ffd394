#pragma once
// The one-at-a-time icon flights of the collector: a big-cash icon flies to the next empty place
// of its row, a VIP card to the VIP counter; a scratch card in the queue opens the scratch card
// when its turn comes. Flights that arrive while one plays (or while a scratch card is open)
// wait in arrival order.
//
// Prefab: a full-screen UI object with children "EndPos" (tagged "EndPos": where icons rise to)
// and "VipEndPos"; "effect" names the flight template ("table/OtherEffect").
#include "game/core/MonoSingleton.h"
#include "game/table/TableItemType.h"

#include "engine/scene/GameObject.h"

#include <deque>
#include <string>

class CollectOtherEffect;

struct WaitEffect {
    int Type = 1;
    TableItemType ItemType = TableItemType::Chip;
};

class CollectOtherEffectMgr : public MonoSingleton<CollectOtherEffectMgr> {
    ENGINE_COMPONENT(CollectOtherEffectMgr)
public:
    std::string EffectObj = "table/OtherEffect";
    CollectOtherEffect* mCurEffect = nullptr;
    engine::ObjectRef EndPos, VipEndPos;
    std::deque<WaitEffect> mWait;

    // A scratch card's turn asks the scratch card game to open one (ShowScratchCardEvent); without
    // it in the build the queue goes on at once. A scratch card is on screen (it holds the queue)
    // while UIManager::ScratchCardShowing is set.
    static bool ScratchShowing();

    CollectOtherEffectMgr() = default;
    CollectOtherEffectMgr(const CollectOtherEffectMgr& other) : MonoSingleton(other), EffectObj(other.EffectObj) {}

    void PlayEffect(int type, TableItemType kind);
    void EndEffect();
    int GetVipCardNum() const;

    void Awake() override;
    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;

private:
    bool mPlayingVip = false;
};
