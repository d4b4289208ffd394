#pragma once
// What the fuzz targets share: a quiet process (no log output, our own checks fatal), the game
// tables, an in-memory store at a fixed clock, and for the targets that need the scene a real
// game booted headless on a data folder of its own and run until the table takes taps.
#include "app/Harness.h"

#include <string>
#include <string_view>

namespace fuzz {

// Once per process: log output off, failed checks of our own invariants abort, the clock fixed.
void Quiet();

// Quiet, the game tables loaded, and the key-value store emptied (in memory: nothing is written
// to a disk), ready for a record under test.
void FreshStore();

// The game booted headless and at play (the game run started), booted on first use and again
// whenever an input stopped it. Its data folder is a fresh temporary one; the game quits and its
// folder goes at exit.
Harness& PlayingGame();
// Quits the game (if running) and starts the next PlayingGame() from a new, empty data folder.
void DropGame();

}  // namespace fuzz
