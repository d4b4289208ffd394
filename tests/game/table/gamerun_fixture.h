#pragma once
// The real game booted headless on a fresh data folder, run until the table accepts taps.
#include "app/Harness.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Random.h"
#include "game/core/GameData.h"
#include "game/MainController.h"
#include "game/table/GameManager.h"
#include "game/table/TableItem.h"
#include "game/table/TableItemManager.h"
#include "support/FirstStart.h"
#include "support/RunOptions.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

class TableRun : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<Harness> game;

    void Boot(uint64_t seed = 3, int width = 540, int height = 960) {
        HarnessOptions o = support::RunOptions(dir / "data", seed);
        o.width = width;
        o.height = height;
        game = std::make_unique<Harness>(o);
        ASSERT_TRUE(game->Boot()) << game->Error();
        // A seeded run must not depend on when the configuration check ends in real time: give the
        // player a group before its random draw can land at a varying frame, and load at full speed.
        game->Frames(1);
        if (!Data().GroupId) Data().GroupId = "A";
        support::PastFirstStartScreens();
        MainController::InitOk = true;
        RunUntilPlayable();
        HoldSpins();
    }
    // Frames until the game run has started (the table takes taps), at most 20 s of game time.
    void RunUntilPlayable() {
        for (int i = 0; i < 1200; ++i) {
            if (auto* gm = Game(); gm && gm->canClick) return;
            game->Frames(1);
        }
        FAIL() << "the table never became playable";
    }
    bool Restart() {
        if (!game->Restart()) return false;
        MainController::InitOk = true;  // as at boot: load at full speed, whenever the check ends
        RunUntilPlayable();
        HoldSpins();
        return true;
    }
    // The slot machine plays earned spins by itself and pays them onto the table; the table's tests
    // keep them waiting (its next spin is due in ten years), so that only what a test does counts.
    // A spin already turning when this is called still ends and pays.
    static void HoldSpins() {
        if (auto* gm = Game()) gm->NextSlotTime = engine::LocalClock::Now().AddDays(3650);
    }
    static GameManager* Game() { return GameManager::Existing(); }
    static TableItemManager* Items() { return TableItemManager::Existing(); }
    static GameData& Data() { return *MainController::UserData(); }
    // The seeded random source, set again just before the taps under test.
    static void Seed(uint64_t seed) { engine::Random::InitState(seed); }
};

#include "engine/core/Log.h"
#include "game/core/EventCenterManager.h"
#include "game/core/events/TableItemNoticeEvent.h"
#include "game/table/Coin.h"

#include <functional>
#include <vector>

// Every item that registers on the table while it lives, in order.
class NewItems {
public:
    NewItems() {
        EventCenterManager::Register<TableItemNoticeEvent>(this, [this](const TableItemNoticeEvent& e) {
            if (e.IsEmpty || !e.Item) return;
            items.push_back(e.Item);
            kinds.push_back(e.Item->itemType);
        });
    }
    ~NewItems() { EventCenterManager::UnRegister<TableItemNoticeEvent>(this); }
    NewItems(const NewItems&) = delete;
    NewItems& operator=(const NewItems&) = delete;

    // The registered items that were just dropped (they fall from the drop markers' height).
    std::vector<TableItem*> Dropped() const {
        std::vector<TableItem*> out;
        for (TableItem* item : items)
            if (item->transform().position().y > 1.0f) out.push_back(item);
        return out;
    }
    std::vector<TableItem*> items;  // may since have left the table (and been destroyed)
    std::vector<TableItemType> kinds;
};

// The first seed from `from` on whose first draws satisfy `draws` (it draws as the rule under test does).
inline uint64_t SeedWhere(const std::function<bool()>& draws, uint64_t from = 1) {
    for (uint64_t seed = from; seed < from + 100000; ++seed) {
        engine::Random::InitState(seed);
        if (draws()) return seed;
    }
    ADD_FAILURE() << "no seed gives the draws asked for";
    return from;
}
