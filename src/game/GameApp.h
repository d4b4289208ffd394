#pragma once
// Boots and stops the game inside an engine that the app has already set up.
#include <nlohmann/json.hpp>

#include <string>

struct GameOptions {
    std::string localeOverride;  // "--lang", e.g. "pt-BR"; empty: the desktop's locale
    std::string appId;           // "--app-id"; empty: the build's identifier
    std::string configUrl;       // overrides the configuration server's address; "none": no server
};

namespace GameApp {

// Creates the start-up object; its Start runs the game's start-up on the first frame.
void Boot(const GameOptions& options);
// Drops every service and scene object so a new Boot starts as a fresh process would.
void Shutdown();

// The player record as it is stored (null before it exists).
nlohmann::json DumpPlayer();
// Items lying on the table (empty array until the table exists).
nlohmann::json DumpTable();
// Open panels per layer, top last (empty object until the panel manager exists).
nlohmann::json DumpPanels();
// The slot machine and Virur Oruz as the driver's dump shows them (docs/automation.md).
nlohmann::json DumpSlot();
nlohmann::json DumpCrazyTime();

// The test driver's `crazypoints N`: N Virur Oruz points, as N collected objects give them; false with a reason.
bool AddCrazyTimePoints(long long points, std::string& error);

// The open scratch card (state, progress, dealt cells and what they pay), null when none is open.
nlohmann::json DumpScratch();
// The open cash-out screens, the chosen method and every cash-out task with its state.
nlohmann::json DumpCashOut();

// The side features: the task card, the three-box draw on screen, the giveaways (FeatureState).
nlohmann::json DumpTask();
nlohmann::json DumpThreeBox();
nlohmann::json DumpGiveaways();

// The test driver's `spawn KIND TYPE X Z`: a table item on the table (x, z from 0 to 1); false with a reason.
bool SpawnTableItem(const std::string& kind, int type, float x, float z, std::string& error);

// The test driver's `scratches N`: N scratched cards counted by the cash-out tasks; false with a
// reason before the tasks are loaded.
bool CountScratches(int count, std::string& error);

// The test driver's `reward KIND N`; false with a reason when KIND is unknown.
bool GrantReward(const std::string& kind, long long amount, std::string& error);

}  // namespace GameApp
