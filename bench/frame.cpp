// The real game's whole frame as a player sees it: the main screen over a table in play, drawn.
//   - allocations of a steady frame (counted, budget none);
//   - frames per second offscreen, and windowed when there is a display (DISPLAY set, e.g. under
//     Xvfb), at 540 x 960 with 150 and 500 coins, for the whole frame and for the drawing alone
//     (with the share of the 3D pass's smoothing and of the UI), against the 60 fps budget; the
//     draw calls of a frame;
//   - peak resident memory offscreen with 1000 coins lying on the table, rained on from the drop
//     line while the pusher sweeps (CoinRain.h), with the coins lying there at the peak, beside the
//     same process before any play (the baseline, in the same run), against the 200 MB budget
//     ("memory-only" prints just these figures).
// Each figure comes from a fresh game in a child process of this program.
#include "app/Harness.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "game/MainController.h"
#include "game/table/GameManager.h"
#include "game/table/TableItem.h"
#include "game/table/TableItemManager.h"
#include "support/AllocationCounter.h"
#include "support/FirstStart.h"

#include "ChildRun.h"
#include "CoinRain.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr double kMemoryBudgetMb = 200.0;

double NowMs() { return static_cast<double>(MonotonicNs()) / 1e6; }

double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

size_t OnTable() { return TableItemManager::Existing() ? TableItemManager::Existing()->dataItems().size() : 0; }

// Boots the game on a fresh data folder as a returning player (the screens a first start opens
// over the table count as seen) and runs until the table takes taps; its first pile goes.
std::unique_ptr<Harness> BootToEmptyTable(engine::RunMode mode, const std::filesystem::path& dir) {
    HarnessOptions o;
    o.dataDir = dir;
    o.seed = 5;
    o.clockStart = engine::DateTime::FromParts(2026, 3, 2, 10, 0, 0);
    o.configUrl = "none";
    o.mode = mode;
    auto game = std::make_unique<Harness>(o);
    if (!game->Boot()) {
        std::fprintf(stderr, "bench_frame: %s\n", game->Error().c_str());
        return nullptr;
    }
    game->Frames(1);  // the player record is loaded
    support::PastFirstStartScreens();
    MainController::InitOk = true;
    game->Advance(1.5);
    for (int i = 0; i < 120 && !(GameManager::Existing() && GameManager::Existing()->canClick); ++i) game->Frames(1);
    if (auto* items = TableItemManager::Existing()) {
        std::vector<TableItem*> pile;
        for (auto& [id, item] : items->dataItems()) pile.push_back(item);
        for (TableItem* item : pile) item->LeaveAndDestroy();
    }
    game->Advance(4.6);
    return game;
}

// BootToEmptyTable, then coins drop in rows over the back half, as taps drop them, then settle.
// The pusher sends some over the edge meanwhile: more drop until the table holds the coins asked
// for (or ten rounds pass; the caller prints how many it holds).
std::unique_ptr<Harness> BootWithCoins(engine::RunMode mode, int coins, const std::filesystem::path& dir) {
    auto game = BootToEmptyTable(mode, dir);
    if (!game) return nullptr;
    for (int i = 0; i < coins; ++i) {
        game->Spawn("Coin", 1 + i % 3, static_cast<float>(i % 15) / 14.0f, 0.05f + 0.02f * static_cast<float>((i / 15) % 12));
        if (i % 100 == 99) game->Advance(0.3);
    }
    game->Advance(2.0);
    for (int round = 0, dropped = coins; round < 10 && OnTable() < static_cast<size_t>(coins); ++round) {
        // At most one coin on each of the 90 drop places at a time: two spawned in one place would
        // start inside each other, which play never does.
        for (int missing = coins - static_cast<int>(OnTable()); missing > 0; --missing, ++dropped) {
            game->Spawn("Coin", 1 + dropped % 3, static_cast<float>(dropped % 15) / 14.0f, 0.05f + 0.02f * static_cast<float>((dropped / 15) % 6));
            if (dropped % 90 == 89) game->Advance(0.3);
        }
        game->Advance(2.0);
    }
    return game;
}

// ---- children -------------------------------------------------------------------------------

// Milliseconds a frame of drawing and showing the scene as it stands, `draws` times over.
double DrawMs(int draws) {
    const double start = NowMs();
    for (int i = 0; i < draws; ++i) {
        engine::Renderer::DrawFrame();
        engine::Window::SwapBuffers();
    }
    glFinish();
    return (NowMs() - start) / draws;
}

// "frame MODE COINS": prints frame ms, drawing ms, of which smoothing and UI, draw calls, coins on the table.
int FrameChild(engine::RunMode mode, int coins) {
    const auto dir = std::filesystem::temp_directory_path() / ("bench_frame_" + std::to_string(::getpid()));
    auto game = BootWithCoins(mode, coins, dir);
    if (!game) return 1;
    constexpr int kFrames = 240;
    game->Frames(10);
    glFinish();
    double start = NowMs();
    game->Frames(kFrames);
    glFinish();
    const double frameMs = (NowMs() - start) / kFrames;
    const int drawCalls = engine::Renderer::LastFrame().drawCalls;
    // The drawing alone: the same state drawn and shown again, the game standing still; as the
    // game draws it, without smoothing the 3D pass, and without the UI, in turns of ten frames so
    // that a change in the machine's load weighs on the three alike.
    double drawMs = 0, unsmoothedMs = 0, withoutUiMs = 0;
    auto& settings = engine::Renderer::Settings();
    constexpr int kRounds = 12, kDraws = 10;
    for (int round = 0; round < kRounds; ++round) {
        drawMs += DrawMs(kDraws) / kRounds;
        settings.antialias = engine::Antialias::None;
        unsmoothedMs += DrawMs(kDraws) / kRounds;
        settings = {};
        engine::UiSystem::Uninstall();
        withoutUiMs += DrawMs(kDraws) / kRounds;
        engine::UiSystem::Install();
    }
    std::printf("%f %f %f %f %d %zu\n", frameMs, drawMs, drawMs - unsmoothedMs, drawMs - withoutUiMs, drawCalls,
                OnTable());
    game.reset();
    std::filesystem::remove_all(dir);
    return 0;
}

// The peak resident memory so far, and the coins lying on the table in the frame it last grew.
struct PeakWatch {
    double peakMb = 0;
    size_t coinsAtPeak = 0;
    void Look() {
        if (const double now = PeakRssMb(); now > peakMb) {
            peakMb = now;
            coinsAtPeak = bench::CoinsLying();
        }
    }
};

// Coins fall from the drop line three a frame (180 a second, as eighteen coin rains at once;
// fewer and the sweeping pusher clears them before 1000 lie on the table) until `coins` lie on
// the table, and go on falling for five seconds more. The slot's spins and Virur Oruz wait
// meanwhile (its points stay at none): a spin's push-all or the mode's deep strokes would sweep
// the table clear.
constexpr int kRainPerFrame = 3;
constexpr int kMostFillFrames = 60 * 60;
constexpr int kHoldFrames = 5 * 60;

// "memory COINS": prints the peak resident memory in MB, the coins lying on the table when it was
// reached, and the fewest lying in the five seconds after COINS first lay there. COINS 0: the game
// before any play with its first pile (MB, then the coins registered, twice).
int MemoryChild(int coins) {
    const auto dir = std::filesystem::temp_directory_path() / ("bench_frame_" + std::to_string(::getpid()));
    if (coins == 0) {
        HarnessOptions o;
        o.dataDir = dir;
        o.seed = 5;
        o.configUrl = "none";
        o.mode = engine::RunMode::Offscreen;
        auto game = std::make_unique<Harness>(o);
        if (!game->Boot()) return 1;
        MainController::InitOk = true;
        game->Advance(4.0);
        std::printf("%f %zu %zu\n", PeakRssMb(), OnTable(), OnTable());
        game.reset();
        std::filesystem::remove_all(dir);
        return 0;
    }
    auto game = BootToEmptyTable(engine::RunMode::Offscreen, dir);
    if (!game) return 1;
    GameManager::Existing()->NextSlotTime = engine::LocalClock::Now().AddDays(3650);
    auto step = [&game] {
        MainController::UserData()->CrazyTimeToken = 0;
        game->Frames(1);
    };
    bench::CoinRain rain;
    PeakWatch watch;
    for (int frame = 0; frame < kMostFillFrames && bench::CoinsLying() < static_cast<size_t>(coins); ++frame) {
        rain.Drop(kRainPerFrame);
        step();
        watch.Look();
    }
    size_t fewest = bench::CoinsLying();
    for (int frame = 0; frame < kHoldFrames; ++frame) {
        fewest = std::min(fewest, bench::CoinsLying());
        rain.Drop(kRainPerFrame);
        step();
        watch.Look();
    }
    std::printf("%f %zu %zu\n", watch.peakMb, watch.coinsAtPeak, fewest);
    game.reset();
    std::filesystem::remove_all(dir);
    return 0;
}

// "allocations": prints allocations per steady frame (150 coins, nothing collected meanwhile).
int AllocationChild() {
    const auto dir = std::filesystem::temp_directory_path() / ("bench_frame_" + std::to_string(::getpid()));
    auto game = BootWithCoins(engine::RunMode::Offscreen, 150, dir);
    if (!game) return 1;
    const size_t before = OnTable();
    constexpr int kFrames = 120;
    AllocationScope counting;
    game->Frames(kFrames);
    const double perFrame = static_cast<double>(counting.Count()) / kFrames;
    std::printf("%f %d\n", perFrame, OnTable() == before ? 1 : 0);
    game.reset();
    std::filesystem::remove_all(dir);
    return 0;
}

// This program's one line of output with `args` (without a display when `display` is false); empty on failure.
std::string RunChild(const std::vector<std::string>& args, bool display) {
    ChildRun run = RunSelf(args, display);
    return run.ok ? run.out : std::string();
}

// The memory figures: each child's peak resident memory, before any play and with 1000 coins.
int PrintMemory() {
    std::printf("\n%-58s %10s %10s\n", "peak resident memory, offscreen", "MB", "/ budget");
    // The figure is the system's count at each child's exit: the child's own reading of it during
    // play can lag by the pages its threads have not yet accounted for.
    double idle = 0, full = 0;
    size_t idleCoins = 0, atPeak = 0, fewest = 0, unused = 0;
    const ChildRun idleRun = RunSelf({"memory", "0"}, false);
    const ChildRun fullRun = RunSelf({"memory", "1000"}, false);
    if (idleRun.ok && fullRun.ok &&
        std::sscanf(idleRun.out.c_str(), "%lf %zu %zu", &idle, &idleCoins, &unused) == 3 &&
        std::sscanf(fullRun.out.c_str(), "%lf %zu %zu", &full, &atPeak, &fewest) == 3) {
        idle = std::max(idle, idleRun.peakRssMb);
        full = std::max(full, fullRun.peakRssMb);
        const std::string idleLabel = "before any play (baseline; its first " + std::to_string(idleCoins) + " coins)";
        std::printf("%-58s %10.1f %10.2f\n", idleLabel.c_str(), idle, idle / kMemoryBudgetMb);
        const std::string label = "1000 coins rained on, pushed (" + std::to_string(atPeak) + " lying at the peak)";
        std::printf("%-58s %10.1f %10.2f\n", label.c_str(), full, full / kMemoryBudgetMb);
        std::printf("%-58s %10.2f\n", "ratio (1000 coins / before any play)", full / idle);
        std::printf("(coins raining on for 5 s once 1000 lay there: at least %zu lying meanwhile)\n", fewest);
    } else {
        std::printf("memory: a child run failed\n");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetOutputEnabled(false);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "frame" && argc == 4)
        return FrameChild(std::string(argv[2]) == "windowed" ? engine::RunMode::Windowed : engine::RunMode::Offscreen,
                          std::atoi(argv[3]));
    if (mode == "memory" && argc == 3) return MemoryChild(std::atoi(argv[2]));
    if (mode == "allocations") return AllocationChild();
    if (mode == "memory-only") return PrintMemory();

    std::printf("%-58s %10s %10s\n", "steady frame (main screen, 150 coins, offscreen)", "figure", "budget");
    double perFrame = 0;
    int clean = 0;
    if (std::sscanf(RunChild({"allocations"}, false).c_str(), "%lf %d", &perFrame, &clean) == 2)
        std::printf("%-58s %10.2f %10d%s\n", "allocations per frame", perFrame, 0,
                    clean ? "" : "  (a coin left the table meanwhile)");
    else
        std::printf("allocations: the child run failed\n");

    std::printf("\n%-38s %9s %9s %9s %9s %9s %7s %6s\n", "540x960, coins on the table", "frame ms", "/ budget",
                "draw ms", "smoothing", "UI", "calls", "coins");
    std::vector<std::string> modes{"offscreen"};
    if (std::getenv("DISPLAY")) modes.push_back("windowed");
    for (const std::string& m : modes)
        for (const char* coins : {"150", "500"}) {
            double frameMs = 0, drawMs = 0, smoothingMs = 0, uiMs = 0;
            int calls = 0;
            size_t onTable = 0;
            const std::string out = RunChild({"frame", m, coins}, m == "windowed");
            if (std::sscanf(out.c_str(), "%lf %lf %lf %lf %d %zu", &frameMs, &drawMs, &smoothingMs, &uiMs, &calls,
                            &onTable) != 6) {
                std::printf("%s, %s coins: the child run failed\n", m.c_str(), coins);
                continue;
            }
            const std::string label = m + ", " + coins + " coins (" + std::to_string(int(1000.0 / frameMs)) +
                                      " fps; drawing " + std::to_string(int(1000.0 / drawMs)) + " fps)";
            std::printf("%-38s %9.2f %9.2f %9.2f %9.2f %9.2f %7d %6zu\n", label.c_str(), frameMs, frameMs / kBudgetMs,
                        drawMs, smoothingMs, uiMs, calls, onTable);
        }
    std::printf("(smoothing, UI: what the drawing costs with them beyond without them; taken in turns)\n");

    return PrintMemory();
}
