#pragma once
// Puts the slot machine and Virur Oruz into the game scene, after the table and before the main
// screen (whose first show may resume a mode cut short by a quit): the reels' drums and the
// machine's components on "Table/SlotMachine", the pusher's Virur Oruz lights, the slot screen
// over the table (spins-waiting badge, token display, the mode's display and coin badges) and the
// Virur Oruz controller. Also registers the slot's panels with the panel manager.
#include <nlohmann/json.hpp>

// Registers the slot's components for prefabs (once).
void RegisterSlotComponents();
// Registers UI_RunSlotAgain, UI_CrazyAddToken and UI_CrazyTimeEnd with the panel manager.
void RegisterSlotPanels();
// Builds the slot into the current scene, which holds the table.
void BuildSlotScene();

// The driver's dump: spins waiting, spinning, the last result, spins finished, the reels' positions.
nlohmann::json DumpSlot();
// The driver's dump: the mode running, its seconds left, what it collected, the points towards it.
nlohmann::json DumpCrazyTime();
