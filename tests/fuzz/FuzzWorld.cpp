/*
 * Holds the process-wide state the fuzz targets run on: a simulated clock, a key-value store and
 * at most one booted game with its temporary folder. FreshStore and PlayingGame both go through
 * Quiet first, so the clock and the fatal asserts are in place before the game code they run.
 * PlayingGame hands the same running game to input after input, and DropGame clears game and
 * folder together.
 */
#include "fuzz/FuzzWorld.h"

#include "engine/core/Assert.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"
#include "game/GameApp.h"
#include "game/MainController.h"
#include "game/config/TableStore.h"
#include "game/core/GameDataManager.h"
#include "game/table/GameManager.h"
#include "support/RunOptions.h"

#include <cstdlib>
#include <filesystem>
#include <random>
#include <unistd.h>

namespace fuzz {
namespace {

const engine::DateTime kClock = engine::DateTime::FromParts(2026, 3, 2, 10, 0, 0);

Harness*& Game() {
    static Harness* game = nullptr;
    return game;
}

std::filesystem::path& GameFolder() {
    static std::filesystem::path folder;
    return folder;
}

void RemoveGameFolder() {
    if (GameFolder().empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(GameFolder(), ec);
    GameFolder().clear();
}

// create_directory returns false when the name is taken, so the loop draws another number until it
// has made the folder itself and no earlier run's data is picked up.
std::filesystem::path NewGameFolder() {
    std::random_device rd;
    std::filesystem::path folder;
    do {
        folder = std::filesystem::temp_directory_path() /
                 ("coinpusher-fuzz-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    } while (!std::filesystem::create_directory(folder));
    return folder;
}

}  // namespace

void Quiet() {
    static const bool done = [] {
        engine::Log::SetOutputEnabled(false);
        engine::SetAssertsFatal(true);
        engine::LocalClock::UseSimulatedClock(kClock);
        std::atexit(RemoveGameFolder);
        return true;
    }();
    (void)done;
}

void FreshStore() {
    Quiet();
    static const bool tables = [] {
        TableStore::LoadAll();
        return true;
    }();
    (void)tables;
    // Set on each call, not just once in Quiet, because a target may move the clock:
    // cashout_record shifts it eight days forward.
    engine::LocalClock::Set(kClock);
    auto& store = engine::PrefsStore::Instance();
    store.Close();
    store.DeleteAll();
}

Harness& PlayingGame() {
    Quiet();
    auto& game = Game();
    if (game && game->IsRunning()) return *game;
    DropGame();
    GameFolder() = NewGameFolder();
    HarnessOptions options = support::RunOptions(GameFolder() / "data", 7);
    options.clockStart = kClock;
    game = new Harness(options);
    if (!game->Boot()) {
        std::fprintf(stderr, "fuzz: the game does not boot: %s\n", game->Error().c_str());
        std::abort();
    }
    // As the table tests do: a group before its draw, the loading at full speed.
    game->Frames(1);
    if (GameData* data = MainController::UserData(); data && !data->GroupId) data->GroupId = "A";
    MainController::InitOk = true;
    // At most 1200 frames, so a table that never takes taps cannot hang the run.
    for (int i = 0; i < 1200; ++i) {
        if (auto* table = GameManager::Existing(); table && table->canClick) break;
        game->Frames(1);
    }
    // The game quits at exit before the static objects its boot made are destroyed (handlers
    // registered later run first), as the app quits it before returning from main.
    static const bool quitAtExit = [] {
        std::atexit(DropGame);
        return true;
    }();
    (void)quitAtExit;
    return *game;
}

void DropGame() {
    // Deleting null does nothing, so this also works before the first boot. The game goes before
    // the folder it was given for its data.
    delete Game();  // its destructor quits a running game
    Game() = nullptr;
    RemoveGameFolder();
}

}  // namespace fuzz
