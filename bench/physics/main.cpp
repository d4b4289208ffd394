// The table's physics and the whole game frame, each against its budget:
//
//   1. Table/<lying|pushed>/<coins>: our world against a plain Bullet world with default cylinder
//      coins, the same coins in the same places, at 100, 500, 1000 and 2000 coins. Both worlds live
//      side by side and step in turn (ours, plain, ours, plain...), each step timed on its own, so
//      a machine that speeds up or slows down during the run does so for both alike. Lying: the
//      plate stands still; pushed: it sweeps its normal clip. The coins are dropped and left 3 s to
//      settle with the plate still (not timed); then 5 s are timed. Budget: ours / plain <= 0.25 at
//      1000 coins and <= 0.35 at 500.
//   2. Capacity: ours alone, pushed, at growing counts from 250: the largest count whose step still
//      fits in 1/50 s on this core (aim: 2000), found between the last count that fits and the first
//      that does not.
//   3. GameFrame/<coins>: the real game headless with that many coins dropped on its table, the
//      pusher working: milliseconds per frame, physics and the update of every component (budget:
//      under 4 ms at 500 coins).
//   4. HeadlessPlay: an hour of simulated play by the player bot (two taps a second, the prizes'
//      panels answered as a player would), its wall time (budget: under 30 s) and simulated seconds
//      per wall second; and how many bodies are awake, looked at every tenth of a second of its
//      first minute, and why (touching nothing, pushed by a moving kinematic body, fast, moving,
//      or still and waiting out the sleep time).
#include "GameRun.h"
#include "TableWorlds.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <numeric>
#include <utility>
#include <vector>


using namespace physics_bench;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSettleSteps = 150;
constexpr int kTimedSteps = 250;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Side {
    double msPerStep = 0.0;
    double awakeShare = 0.0;
    int offTheEdge = 0;
};
struct TableResult {
    Side ours, plain;
};
std::map<std::pair<bool, int>, TableResult> gTables;  // (pushed, coins)
std::vector<std::pair<int, double>> gCapacity;       // (coins, ours ms per step)
std::map<int, FrameFigures> gFrames;
PlayFigures gPlay;

void Table(benchmark::State& state, bool pushed, int coins) {
    const std::vector<Place> places = CoinPlaces(coins);
    auto ours = MakeOurTable(places);
    auto plain = MakePlainTable(places);
    for (int i = 0; i < kSettleSteps; ++i) {
        ours->Step(false, 0);
        plain->Step(false, 0);
    }
    const int oursBefore = ours->Figures().offTheEdge, plainBefore = plain->Figures().offTheEdge;
    double oursMs = 0.0, plainMs = 0.0;
    long oursAwake = 0, plainAwake = 0;
    for (auto _ : state) {
        for (int step = 0; step < kTimedSteps; ++step) {
            auto t0 = Clock::now();
            ours->Step(pushed, step);
            auto t1 = Clock::now();
            plain->Step(pushed, step);
            auto t2 = Clock::now();
            oursMs += Ms(t1 - t0);
            plainMs += Ms(t2 - t1);
            oursAwake += ours->Figures().awake;
            plainAwake += plain->Figures().awake;
        }
        state.SetIterationTime(oursMs / 1000.0);
    }
    const double n = kTimedSteps * static_cast<double>(state.iterations());
    TableResult& r = gTables[{pushed, coins}];
    r.ours = {oursMs / n, oursAwake / n / coins, ours->Figures().offTheEdge - oursBefore};
    r.plain = {plainMs / n, plainAwake / n / coins, plain->Figures().offTheEdge - plainBefore};
    state.counters["ratio"] = r.ours.msPerStep / r.plain.msPerStep;
}

// Counts tried from small up, until a step no longer fits in its 1/50 s.
constexpr int kCapacityCounts[] = {250, 500, 750, 1000, 1250, 1500, 2000, 2500, 3000, 4000};

void Capacity(benchmark::State& state) {
    for (auto _ : state) {
        for (int coins : kCapacityCounts) {
            auto ours = MakeOurTable(CoinPlaces(coins));
            for (int i = 0; i < kSettleSteps; ++i) ours->Step(false, 0);
            const int steps = 150;
            auto t0 = Clock::now();
            for (int step = 0; step < steps; ++step) ours->Step(true, step);
            double ms = Ms(Clock::now() - t0) / steps;
            gCapacity.push_back({coins, ms});
            if (ms > 1000.0 * kStep) break;
        }
        state.SetIterationTime(1.0);
    }
}

void GameFrame(benchmark::State& state, int coins) {
    for (auto _ : state) {
        gFrames[coins] = MeasureGameFrame(coins);
        state.SetIterationTime(gFrames[coins].msPerFrame / 1000.0);
    }
}

void HeadlessPlay(benchmark::State& state) {
    for (auto _ : state) {
        gPlay = MeasureHeadlessPlay(3600.0);
        state.SetIterationTime(gPlay.wallSeconds);
    }
}

void Register() {
    for (bool pushed : {false, true})
        for (int coins : {100, 500, 1000, 2000}) {
            std::string name = std::string("Table/") + (pushed ? "pushed/" : "lying/") + std::to_string(coins);
            benchmark::RegisterBenchmark(name.c_str(), Table, pushed, coins)
                ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
        }
    benchmark::RegisterBenchmark("Capacity", Capacity)->Iterations(1)->UseManualTime();
    for (int coins : {150, 500, 1000}) {
        std::string name = "GameFrame/" + std::to_string(coins);
        benchmark::RegisterBenchmark(name.c_str(), GameFrame, coins)
            ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("HeadlessPlay", HeadlessPlay)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
}

const char* Verdict(bool within) { return within ? "within budget" : "OVER BUDGET"; }

void PrintTables() {
    if (gTables.empty()) return;
    std::printf("\nPhysics step, ours / plain Bullet cylinders, same coins, steps taken in turn\n");
    std::printf("%-7s %6s %10s %10s %7s %8s %8s %10s\n", "table", "coins", "plain ms", "ours ms", "ratio",
                "plain aw", "ours aw", "off p/o");
    for (auto& [key, r] : gTables) {
        double ratio = r.ours.msPerStep / r.plain.msPerStep;
        std::printf("%-7s %6d %10.3f %10.3f %7.3f %7.0f%% %7.0f%% %6d/%d\n", key.first ? "pushed" : "lying",
                    key.second, r.plain.msPerStep, r.ours.msPerStep, ratio, r.plain.awakeShare * 100.0,
                    r.ours.awakeShare * 100.0, r.plain.offTheEdge, r.ours.offTheEdge);
    }
    for (bool pushed : {false, true})
        for (auto [coins, budget] : {std::pair{500, 0.35}, std::pair{1000, 0.25}}) {
            auto it = gTables.find({pushed, coins});
            if (it == gTables.end()) continue;
            double ratio = it->second.ours.msPerStep / it->second.plain.msPerStep;
            std::printf("  %s, %d coins: %.3f (budget <= %.2f) %s\n", pushed ? "pushed" : "lying", coins, ratio,
                        budget, Verdict(ratio <= budget));
        }
}

void PrintCapacity() {
    if (gCapacity.empty()) return;
    std::printf("\nOurs alone, pushed: ms per step by coins (a step must fit in %.0f ms for 50 a second)\n",
                1000.0 * kStep);
    int largest = 0;
    for (size_t i = 0; i < gCapacity.size(); ++i) {
        auto [coins, ms] = gCapacity[i];
        std::printf("  %5d coins: %7.2f ms\n", coins, ms);
        if (ms <= 1000.0 * kStep) largest = coins;
        if (ms > 1000.0 * kStep && i > 0 && gCapacity[i - 1].second <= 1000.0 * kStep) {
            auto [c0, m0] = gCapacity[i - 1];
            largest = c0 + static_cast<int>((coins - c0) * (1000.0 * kStep - m0) / (ms - m0));
        }
    }
    if (largest == 0)
        std::printf("  largest count holding 50 steps a second: fewer than %d (aim: 2000)\n", gCapacity.front().first);
    else
        std::printf("  largest count holding 50 steps a second: about %d (aim: 2000)%s\n", largest,
                    gCapacity.back().second <= 1000.0 * kStep ? " or more" : "");
}

void PrintGame() {
    if (!gFrames.empty()) std::printf("\nThe game's frame, headless (physics + every component's update)\n");
    for (auto& [coins, f] : gFrames)
        std::printf("  %5d coins dropped (%.0f items on the table while timed): %.3f ms per frame%s\n", coins,
                    f.coinsOnTable, f.msPerFrame,
                    coins == 500 ? (f.msPerFrame < 4.0 ? "  (budget under 4 ms) within budget" : "  (budget under 4 ms) OVER BUDGET") : "");
    if (gPlay.simulatedSeconds <= 0.0) return;
    std::printf("\nHeadless play by the player bot, two taps a second: %.0f s simulated (%d steps, %d taps dropped "
                "something, %.0f items on the table at the end) in %.2f s wall (%.2f s CPU): %.0fx real time; an hour "
                "takes %.1f s (budget under 30 s) %s\n",
                gPlay.simulatedSeconds, gPlay.steps, gPlay.drops, gPlay.itemsOnTable, gPlay.wallSeconds, gPlay.cpuSeconds,
                gPlay.simulatedSeconds / gPlay.wallSeconds, gPlay.wallSeconds * 3600.0 / gPlay.simulatedSeconds,
                Verdict(gPlay.wallSeconds * 3600.0 / gPlay.simulatedSeconds < 30.0));
    std::vector<int> awake = gPlay.awakePerLook;
    if (awake.empty()) return;
    std::sort(awake.begin(), awake.end());
    double mean = std::accumulate(awake.begin(), awake.end(), 0.0) / awake.size();
    auto at = [&](double q) { return awake[std::min(awake.size() - 1, static_cast<size_t>(q * awake.size()))]; };
    std::printf("  bodies awake over its first minute, every 0.1 s (%zu looks, %d bodies in the world): mean %.1f, "
                "median %d, 90%% %d, most %d\n",
                awake.size(), gPlay.bodies, mean, at(0.5), at(0.9), awake.back());
    const PlayFigures::AwakeReasons& why = gPlay.awakeWhy;
    const double looks = static_cast<double>(awake.size());
    std::printf("  why the moving ones were awake (mean per look): touching nothing %.1f, touching a moving kinematic "
                "body %.1f, faster than the wake speed %.1f, above the sleep thresholds %.1f, below them and waiting "
                "out the sleep time %.1f\n",
                why.falling / looks, why.pushed / looks, why.fast / looks, why.moving / looks, why.waiting / looks);
}

}  // namespace

int main(int argc, char** argv) {
    Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintTables();
    PrintCapacity();
    PrintGame();
    return 0;
}
