// Drawing costs, offscreen through Mesa: a table of 500 and 2000 coins of four kinds drawn with
// one instanced call per kind, against the same frame with one call per coin (the baseline, in
// the same run); the game's 500-coin table lit (key light, shadows, highlights) and smoothed the
// way the game's own settings and table camera choose on this device (named in the output: on a
// software renderer the edge filter over the rows of the table's camera's band, with a small
// shadow map), beside the other ways, against the same table drawn flat and single-sampled (the
// baseline, frames taken in turns so both see the same machine load); and the time from process start to the first drawn frame, against the
// time to start a process that draws nothing.
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include "game/table/Coin.h"
#include "game/table/TableCamera.h"
#include "game/table/TableScene.h"

#include "ChildRun.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <cstdlib>
#include <string>
#include <vector>

using namespace engine;

namespace {

bool OpenOffscreen() {
    WindowDef def;
    def.offscreen = true;
    if (!Window::Open(def) || !Renderer::Init()) {
        std::fprintf(stderr, "bench_draw: no offscreen GL ES 3 context: %s\n", Window::LastError().c_str());
        return false;
    }
    return true;
}

// A camera over a table, a light, and `coins` coins of four kinds in a loose pile.
void BuildTable(int coins) {
    Scene::Reset();
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().localPosition = {0, 9, -8};
    cam->transform().SetLocalEulerAngles({48, 0, 0});
    cam->AddComponent<Camera>()->fieldOfView = 50;
    GameObject* sun = GameObject::Create("Light");
    sun->transform().SetLocalEulerAngles({60, 20, 0});
    sun->AddComponent<Light>();
    GameObject* table = GameObject::Create("Table");
    table->transform().localScale = {8, 1, 12};
    table->AddComponent<MeshRenderer>(Mesh::Find("Plane"), Material::Create(Color(0.2f, 0.45f, 0.35f)))->castShadows = false;

    auto coin = Mesh::Create(Mesh::CylinderData({.radius = 0.3f, .height = 0.07f, .segments = 28}), "BenchCoin");
    coin->shadowProxy = Mesh::Create(Mesh::DiscData(0.3f, 0.035f, 12), "BenchCoinShadow");
    const Color kinds[] = {{1, 0.8f, 0.2f}, {0.35f, 0.85f, 0.4f}, {0.9f, 0.3f, 0.3f}, {0.4f, 0.5f, 1}};
    std::vector<std::shared_ptr<Material>> materials;
    for (const Color& c : kinds) {
        auto m = Material::Create(c);
        m->specular = 0.9f;  // shiny, half of them metal, as on the game's table
        m->metallic = materials.size() % 2 ? 0.0f : 0.45f;
        materials.push_back(m);
    }
    const int perLayer = 13 * 19;
    for (int i = 0; i < coins; ++i) {
        const int layer = i / perLayer, k = i % perLayer;
        GameObject* o = GameObject::Create("Coin");
        o->transform().localPosition = {-3.6f + 0.6f * (k % 13) + 0.3f * (layer % 2), 0.04f + 0.075f * layer,
                                        -5.4f + 0.6f * (k / 13)};
        o->transform().SetLocalEulerAngles({static_cast<float>((i * 7) % 11), static_cast<float>(i % 360), 0});
        o->AddComponent<MeshRenderer>(coin, materials[static_cast<size_t>(i) % materials.size()]);
    }
}

// The game's own table (walls, pusher, slot machine, rows, lamps) with `coins` coins of the
// game's kinds heaped on it, in rows, a few layers deep.
void BuildGameTable(int coins) {
    Scene::Reset();
    RegisterRenderComponents();  // or the prefabs' renderers are skipped and only the coins draw
    BuildTableScene();
    // Framed for the window as the game's first frame does.
    if (GameObject* camera = Scene::Find("Main Camera"))
        if (auto* framing = camera->GetComponent<TableCamera>()) framing->LateUpdate();
    auto mesh = Mesh::Find("Coin");
    const float step = 0.1f * Coin::kCoinScale * 2.0f + 0.02f;
    for (int i = 0; i < coins; ++i) {
        const int perLayer = 17 * 14, layer = i / perLayer, k = i % perLayer;
        GameObject* o = GameObject::Create("BenchCoin");
        o->transform().localPosition = {-2.2f + step * (k % 17) + 0.1f * (layer % 2), 0.05f + 0.08f * layer,
                                        -2.8f + step * 0.87f * (k / 17)};
        o->transform().SetLocalEulerAngles({static_cast<float>((i * 7) % 11), static_cast<float>(i % 360), 0});
        o->transform().localScale = Vec3(Coin::kCoinScale);
        const auto type = static_cast<CoinType>(1 + i % 14);
        o->AddComponent<MeshRenderer>(mesh, Material::Find(CoinMaterialName(type)));
    }
}

void DrawCoins(benchmark::State& state, bool instancing) {
    BuildTable(static_cast<int>(state.range(0)));
    Renderer::Settings().instancing = instancing;
    for (auto _ : state) {
        Renderer::DrawFrame();
        glFinish();
    }
    state.counters["draw_calls"] = Renderer::LastFrame().drawCalls;
    Renderer::Settings() = {};
    Scene::Reset();
}

void BM_CoinsInstanced(benchmark::State& state) { DrawCoins(state, true); }
void BM_CoinsOneCallEach(benchmark::State& state) { DrawCoins(state, false); }
BENCHMARK(BM_CoinsInstanced)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoinsOneCallEach)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

// ---- Lit and smoothed against flat and single-sampled --------------------------------------

// The ways of drawing the game's table that are timed in turns; the first is the baseline.
struct Look {
    const char* name;
    RenderSettings settings;
    std::vector<double> ms;  // per frame
};

RenderSettings Flat() {
    RenderSettings s;
    s.lighting = false;
    s.antialias = Antialias::None;
    return s;
}

RenderSettings Lit(Antialias antialias) {
    RenderSettings s;  // the defaults: key light, shadows, highlights
    s.antialias = antialias;
    return s;
}

std::vector<Look> gLooks = {
    {"flat, single-sampled (baseline)", Flat(), {}},
    {"lit, smoothed as the game does here", Lit(Antialias::Auto), {}},
    {"lit, 4x multisampled", Lit(Antialias::Multisample), {}},
    {"lit, edge filter", Lit(Antialias::EdgeFilter), {}},
    {"lit, not smoothed", Lit(Antialias::None), {}},
    {"lit, not smoothed, 1024-texel shadow map", [] {
         RenderSettings s = Lit(Antialias::None);
         s.shadowMapSize = 1024;
         return s;
     }(), {}},
};
FrameStats gAutoFrame;  // what the game's own settings chose

double DrawOnce(const RenderSettings& settings) {
    Renderer::Settings() = settings;
    const int64_t start = MonotonicNs();
    Renderer::DrawFrame();
    glFinish();
    return static_cast<double>(MonotonicNs() - start) / 1e6;
}

// A low percentile: the frames a busy machine disturbed least, which is what the drawing costs.
double Typical(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 10];
}

// Each iteration draws the table every way once, in turns, so a change in the machine's load
// weighs on all of them alike; every other iteration goes through them backwards, so that no way
// is always drawn after the same one (a way drawn after the multisampled one finds the caches
// emptied by its large buffers).
void BM_TableLooks(benchmark::State& state) {
    BuildGameTable(static_cast<int>(state.range(0)));
    for (Look& look : gLooks) {
        DrawOnce(look.settings);  // the first frame makes the shadow map and the targets
        look.ms.clear();
    }
    bool backwards = false;
    for (auto _ : state) {
        for (size_t i = 0; i < gLooks.size(); ++i) {
            Look& look = gLooks[backwards ? gLooks.size() - 1 - i : i];
            look.ms.push_back(DrawOnce(look.settings));
        }
        backwards = !backwards;
    }
    DrawOnce(Lit(Antialias::Auto));
    gAutoFrame = Renderer::LastFrame();
    for (size_t i = 0; i < 2; ++i) state.counters[i == 0 ? "flat_ms" : "lit_ms"] = Typical(gLooks[i].ms);
    Renderer::Settings() = {};
    Scene::Reset();
}
BENCHMARK(BM_TableLooks)->Arg(500)->MinTime(4.0)->Unit(benchmark::kMillisecond);

const char* AntialiasName(Antialias a) {
    switch (a) {
    case Antialias::Multisample: return "4x multisampling";
    case Antialias::EdgeFilter: return "the edge filter";
    case Antialias::Auto:
    case Antialias::None: break;
    }
    return "nothing";
}

void PrintLooks() {
    if (gLooks[0].ms.empty()) return;
    const double flat = Typical(gLooks[0].ms);
    std::printf("\nthe game's table with 500 coins, %zu frames each way, in turns (10th percentile):\n",
                gLooks[0].ms.size());
    for (const Look& look : gLooks)
        std::printf("  %-48s %8.2f ms  %5.2f x\n", look.name, Typical(look.ms), Typical(look.ms) / flat);
    const std::string smoothing =
        std::string(AntialiasName(gAutoFrame.smoothing)) +
        (gAutoFrame.smoothing == Antialias::EdgeFilter
             ? " over " + std::to_string(static_cast<int>(gAutoFrame.smoothedRows * 100.0f + 0.5f)) + "% of the rows"
             : "");
    std::printf("%-52s %10.2f (budget 1.50; smoothing by %s, %d-texel shadow map)\n",
                "ratio (lit and smoothed / flat, same run)", Typical(gLooks[1].ms) / flat, smoothing.c_str(),
                gAutoFrame.shadowMapSize);
}

// ---- Start to first frame -------------------------------------------------------------------

// Child modes: draw one frame of a table and print the moment it was finished, or just exit.
int FirstFrameChild() {
    Log::SetOutputEnabled(false);
    if (!OpenOffscreen()) return 1;
    BuildTable(500);
    Renderer::DrawFrame();
    glFinish();
    std::printf("%lld\n", static_cast<long long>(MonotonicNs()));
    std::fflush(stdout);
    return 0;
}

// Nanoseconds from just before the start of this program in `mode` to the moment the child
// printed (or to its exit when it prints nothing). -1 on failure.
int64_t TimeChild(const char* mode) {
    const ChildRun run = RunSelf({mode});
    if (!run.ok) return -1;
    return run.out.empty() ? run.endNs - run.startNs : std::strtoll(run.out.c_str(), nullptr, 10) - run.startNs;
}

double MedianMs(const char* mode, int runs) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const int64_t ns = TimeChild(mode);
        if (ns < 0) return -1;
        ms.push_back(static_cast<double>(ns) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// ---- Report ---------------------------------------------------------------------------------

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--first-frame-child") == 0) return FirstFrameChild();
    if (argc > 1 && std::strcmp(argv[1], "--noop-child") == 0) return 0;

    Log::SetOutputEnabled(false);
    // Mesa's software renderer splits each pass over all cores; on a loaded machine the time its
    // threads take to meet between passes swamps the drawing itself and differs from run to run.
    // One thread measures the work each way of drawing costs (children are started without it).
    const bool pinnedThreads = std::getenv("LP_NUM_THREADS") == nullptr;
    if (pinnedThreads) setenv("LP_NUM_THREADS", "0", 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!OpenOffscreen()) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    Renderer::Shutdown();
    Window::Close();

    std::printf("\n%-52s %10s\n", "ratio (instanced / one call per coin, same run)", "x");
    for (const char* n : {"500", "2000"}) {
        auto e = reporter.times.find(std::string("BM_CoinsInstanced/") + n);
        auto b = reporter.times.find(std::string("BM_CoinsOneCallEach/") + n);
        if (e == reporter.times.end() || b == reporter.times.end() || b->second <= 0.0) continue;
        std::printf("%-52s %10.2f\n", (std::string(n) + " coins, frame time").c_str(), e->second / b->second);
    }

    PrintLooks();
    if (pinnedThreads) {
        std::printf("(Mesa's software renderer ran on one thread; LP_NUM_THREADS=N overrides)\n");
        unsetenv("LP_NUM_THREADS");
    }

    const double baseline = MedianMs("--noop-child", 5);
    const double firstFrame = MedianMs("--first-frame-child", 5);
    if (baseline < 0 || firstFrame < 0) {
        std::printf("start to first frame: a child run failed\n");
        return 1;
    }
    std::printf("\n%-52s %10.1f ms (budget 500 ms)\n", "process start to first drawn frame (500 coins)", firstFrame);
    std::printf("%-52s %10.1f ms\n", "process start to exit, drawing nothing (baseline)", baseline);
    std::printf("%-52s %10.2f\n", "ratio (first frame / bare process start)", firstFrame / baseline);
    return 0;
}
