#pragma once
// The real table booted headless (TableRun), with the helpers the machinery tests share: a
// cleared, still table; items placed at chosen points; running until something happens.
#include "gamerun_fixture.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "game/core/GameDataManager.h"
#include "game/table/TuibiJI.h"
#include "game/table/Coin.h"
#include "game/table/PusherController.h"

#include <functional>
#include <vector>

class MachineryRun : public TableRun {
protected:
    // Just above the collector volume, in front of the table's front edge.
    static engine::Vec3 OverCollector(float x = 0.0f) { return {x, -0.4f, -3.75f}; }

    // Boots, stops the pusher, takes every item off the table, lets the payments of what fell in
    // during the start end and puts the lamps out, so that only what a test places there counts.
    void BootStill(uint64_t seed = 3) {
        Boot(seed);
        if (HasFatalFailure()) return;
        Settle();
    }
    void Settle() {
        PusherController::Instance()->stopPush();
        ClearTable();
        game->Advance(6.0);
        ClearTable();
        TuibiJI::Instance()->Reset();
        game->Advance(1.0);
    }
    void ClearTable() {
        std::vector<TableItem*> items;
        for (auto& [id, item] : Items()->dataItems()) items.push_back(item);
        for (TableItem* item : items) {
            if (auto* coin = dynamic_cast<Coin*>(item)) {
                coin->DropEmpty();
            } else {
                item->LeaveAndDestroy();
            }
        }
        game->Frames(2);
    }
    // A new item of the kind put into play at `world` (falling from there).
    static TableItem* Place(TableItemType kind, CoinType type, engine::Vec3 world) {
        TableItem* item = Items()->GetItem(kind, type);
        if (!item) return nullptr;
        engine::GameObject* object = item->gameObject();
        object->SetParent(Game()->coinRoot.Get());
        object->transform().SetPosition(world);
        item->wakeupRigidbodyItem(false);
        engine::PhysicsWorld::Get().BuildNow(object);
        return item;
    }
    static Coin* PlaceCoin(CoinType type, engine::Vec3 world) {
        return static_cast<Coin*>(Place(TableItemType::Coin, type, world));
    }
    // Runs frames until `done` holds; the game time it took, or -1 after `limit` seconds.
    double RunUntil(const std::function<bool()>& done, double limit = 10.0) {
        for (int i = 0; i * Harness::kFrameSeconds < limit; ++i) {
            if (done()) return i * Harness::kFrameSeconds;
            game->Frames(1);
        }
        return done() ? limit : -1.0;
    }
    static int CountOnTable(TableItemType kind, CoinType type = CoinType::None) {
        int n = 0;
        for (auto& [id, item] : Items()->dataItems()) {
            if (item->itemType != kind) continue;
            auto* coin = dynamic_cast<Coin*>(item);
            if (type == CoinType::None || (coin && coin->coinType == type)) ++n;
        }
        return n;
    }
};
