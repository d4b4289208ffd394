// Costs of the engine's runtime pieces against plain code doing the same work, measured in the
// same run: objects made and destroyed, routines started and stepped, tweens stepped. The table
// at the end gives each ratio (engine time / baseline time; lower is better).
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Routines.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// main() divides the reported times without scaling by these counts, so an engine benchmark and
// its baseline must use the same one.
constexpr int kObjects = 100;
constexpr int kRoutines = 1000;
constexpr int kTweens = 1000;

class Marker : public Component {
    ENGINE_COMPONENT(Marker)
public:
    int hits = 0;
};

// The engine state is process-wide, so whatever one benchmark leaves behind would run inside the
// next. BM_RoutineStep starts 1000 endless routines that hold a pointer to its local counter; left
// in place, they would later be stepped through a dead pointer.
void ResetWorld() {
    Routines::Reset();
    Tweens::Reset();
    Scene::Reset();
    Time::Reset();
}

// ---- Objects -------------------------------------------------------------------------------

void BM_ObjectsCreateDestroy(benchmark::State& state) {
    ResetWorld();
    std::vector<GameObject*> objects(kObjects);
    for (auto _ : state) {
        for (int i = 0; i < kObjects; ++i) {
            objects[i] = GameObject::Create("Coin");
            objects[i]->AddComponent<Marker>();
        }
        for (int i = 0; i < kObjects; ++i) GameObject::Destroy(objects[i]);
        // Flushed inside the timed loop, so each pass pays for its own removals and destroyed
        // objects do not pile up.
        Scene::FlushDestroyed();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
    ResetWorld();
}
BENCHMARK(BM_ObjectsCreateDestroy);

// The same shape with plain allocation: a named node owning one polymorphic part.
struct PlainPart {
    virtual ~PlainPart() = default;
    int hits = 0;
};
struct PlainNode {
    std::string name;
    std::vector<std::unique_ptr<PlainPart>> parts;
};

// Each node takes at least three allocations: the node, its part and the vector's storage for the
// one pointer.
void BM_BaselinePlainNodes(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainNode>> nodes(kObjects);
    for (auto _ : state) {
        for (int i = 0; i < kObjects; ++i) {
            nodes[i] = std::make_unique<PlainNode>();
            nodes[i]->name = "Coin";
            nodes[i]->parts.push_back(std::make_unique<PlainPart>());
        }
        // Freed only after all are made, as in the engine benchmark, so both sides have 100
        // objects alive at once.
        for (int i = 0; i < kObjects; ++i) nodes[i].reset();
        benchmark::DoNotOptimize(nodes.data());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_BaselinePlainNodes);

// ---- Routines ------------------------------------------------------------------------------

Routine Forever(int* counter) {
    for (;;) {
        ++*counter;
        co_await NextFrame();
    }
}

// The routines are started before the timed loop, so a pass measures only resuming each of them
// once until it waits again.
void BM_RoutineStep(benchmark::State& state) {
    ResetWorld();
    int counter = 0;
    for (int i = 0; i < kRoutines; ++i) Routines::Start(nullptr, Forever(&counter));
    for (auto _ : state) {
        Time::BeginFrame(1.0f / 60.0f);
        Routines::RunNextFramePhase();
    }
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * kRoutines);
    ResetWorld();
}
BENCHMARK(BM_RoutineStep);

void BM_BaselineCallbackList(benchmark::State& state) {
    int counter = 0;
    std::vector<std::function<void()>> callbacks;
    for (int i = 0; i < kRoutines; ++i) callbacks.emplace_back([&counter] { ++counter; });
    for (auto _ : state) {
        for (auto& fn : callbacks) fn();
        // The callbacks hold references to counter, so this forces its value out to memory on
        // every pass and keeps the increments of separate passes from being merged.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_BaselineCallbackList);

// The increment stands after the wait, so it runs only once the next-frame phase resumes the
// routine, which then ends.
Routine OneFrame(int* counter) {
    co_await NextFrame();
    ++*counter;
}

// Start (coroutine frame included), one wait, the end.
void BM_RoutineStartAndFinish(benchmark::State& state) {
    ResetWorld();
    int counter = 0;
    for (auto _ : state) {
        for (int i = 0; i < kObjects; ++i) Routines::Start(nullptr, OneFrame(&counter));
        Time::BeginFrame(1.0f / 60.0f);
        Routines::RunNextFramePhase();
    }
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * kObjects);
    ResetWorld();
}
BENCHMARK(BM_RoutineStartAndFinish);

// The same work as queued callbacks: allocate each, run it next "frame", drop it.
void BM_BaselineQueuedCallbacks(benchmark::State& state) {
    int counter = 0;
    std::vector<std::function<void()>> queue;
    for (auto _ : state) {
        for (int i = 0; i < kObjects; ++i) {
            auto owned = std::make_unique<int>(i);  // what a coroutine frame costs to make
            // std::function needs a copyable callable, so the unique_ptr becomes a shared_ptr;
            // capturing the unique_ptr itself would not compile. The stored values are 0 to 99, so
            // the comparison always holds and each call adds 1 while still reading its allocation.
            queue.emplace_back([&counter, p = std::shared_ptr<int>(std::move(owned))] { counter += *p > -1; });
        }
        for (auto& fn : queue) fn();
        // Destroys the callbacks and their ints but keeps the vector's capacity, so later passes
        // do not pay for growing it again.
        queue.clear();
    }
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_BaselineQueuedCallbacks);

// ---- Tweens --------------------------------------------------------------------------------

void BM_TweenUpdate(benchmark::State& state) {
    ResetWorld();
    // Must not be resized while the tweens run, because they read and write its elements through
    // pointers. The closing reset comes while it is still alive.
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[i];
        // Durations run from 0.5 s to 1.499 s, so the loops do not all wrap in the same frame.
        Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f + 0.001f * i,
                   {.ease = Ease::OutQuad, .loops = -1});
    }
    for (auto _ : state) {
        Time::BeginFrame(1.0f / 60.0f);
        Tweens::Update();
    }
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * kTweens);
    ResetWorld();
}
BENCHMARK(BM_TweenUpdate);

// A hand-written loop of eased lerps with looping, writing through a pointer.
void BM_BaselineLerpLoop(benchmark::State& state) {
    struct Plain {
        float from, to, duration, elapsed;
        float* out;
    };
    std::vector<float> values(kTweens, 0.0f);
    std::vector<Plain> tweens;
    for (int i = 0; i < kTweens; ++i) tweens.push_back({0.0f, 1.0f, 0.5f + 0.001f * i, 0.0f, &values[i]});
    for (auto _ : state) {
        for (Plain& t : tweens) {
            t.elapsed += 1.0f / 60.0f;
            // One subtraction is enough because a step of 1/60 s is shorter than the shortest
            // duration. A 0.5 s tween at 0.49 s moves to about 0.5067, wraps to 0.0067 and is
            // eased from a share of about 0.013.
            if (t.elapsed >= t.duration) t.elapsed -= t.duration;
            float p = EaseValue(Ease::OutQuad, t.elapsed / t.duration);
            *t.out = t.from * (1.0f - p) + t.to * p;
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_BaselineLerpLoop);

// ---- Report --------------------------------------------------------------------------------

}  // namespace

int main(int argc, char** argv) {
    Log::SetOutputEnabled(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    struct Pair {
        const char* what;
        const char* engine;
        const char* baseline;
    };
    // The names are the keys looked up in the reporter's times, so a renamed benchmark must be
    // renamed here too or its row disappears.
    const Pair pairs[] = {
        {"objects made and destroyed vs plain nodes", "BM_ObjectsCreateDestroy", "BM_BaselinePlainNodes"},
        {"routine step vs std::function callback list", "BM_RoutineStep", "BM_BaselineCallbackList"},
        {"routine start+finish vs queued callbacks", "BM_RoutineStartAndFinish", "BM_BaselineQueuedCallbacks"},
        {"tween update vs plain loop of eased lerps", "BM_TweenUpdate", "BM_BaselineLerpLoop"},
    };
    std::printf("\n%-48s %10s\n", "ratio (engine / baseline, same run)", "x");
    for (const Pair& p : pairs) {
        auto e = reporter.times.find(p.engine);
        auto b = reporter.times.find(p.baseline);
        // Running with a filter can leave out either side of a pair; such a pair gets no row, nor
        // does one whose baseline time cannot be divided by. Otherwise 30 against 10 prints 3.00.
        if (e == reporter.times.end() || b == reporter.times.end() || b->second <= 0.0) continue;
        std::printf("%-48s %10.2f\n", p.what, e->second / b->second);
    }
    return 0;
}
