#pragma once
// The real game booted headless on a fresh data folder, run until the table accepts taps.
#include "app/Harness.h"
#include "engine/core/Random.h"
#include "game/core/GameData.h"
#include "game/core/MainController.h"
#include "game/table/GameManager.h"
#include "game/table/TableItem.h"
#include "game/table/TableItemManager.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

class TableRun : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<Harness> game;

    void Boot(uint64_t seed = 3) {
        HarnessOptions o;
        o.dataDir = dir / "data";
        o.seed = seed;
        o.clockStart = engine::DateTime::FromParts(2026, 3, 2, 10, 0, 0);
        game = std::make_unique<Harness>(o);
        ASSERT_TRUE(game->Boot()) << game->Error();
        RunUntilPlayable();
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
        RunUntilPlayable();
        return true;
    }
    static GameManager* Game() { return GameManager::Existing(); }
    static TableItemManager* Items() { return TableItemManager::Existing(); }
    static GameData& Data() { return *MainController::UserData(); }
    // The seeded random source, set again just before the taps under test.
    static void Seed(uint64_t seed) { engine::Random::InitState(seed); }
};
