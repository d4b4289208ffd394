#include "engine/runtime/Engine.h"

#include "engine/core/LocalClock.h"
#include "engine/core/Time.h"
#include "engine/platform/WebRequest.h"
#include "engine/routine/Routines.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <memory>

namespace engine {
namespace {

using HookFn = std::shared_ptr<const std::function<void()>>;

struct PhaseHook {
    int id;
    Phase phase;
    HookFn fn;  // shared: a hook removed while its phase runs lives until the phase is over
};

struct EngineState {
    EngineDef def;
    std::vector<PhaseHook> hooks;
    std::vector<HookFn> spare;  // the storage of the last phase's list, for the next one
    int nextId = 1;
    double fixedAccumulator = 0.0;
    long long fixedSteps = 0;
    bool quit = false;
};

EngineState& S() {
    static EngineState state;
    return state;
}

void RunHooks(Phase phase) {
    auto& s = S();
    // The phase's hooks are taken first, as a hook may add or remove hooks; the list borrows
    // the storage of the last one, so a frame allocates nothing.
    std::vector<HookFn> run = std::move(s.spare);
    run.clear();
    for (const PhaseHook& h : s.hooks)
        if (h.phase == phase) run.push_back(h.fn);
    for (const HookFn& fn : run) (*fn)();
    run.clear();
    s.spare = std::move(run);
}

}  // namespace

void Engine::Init(const EngineDef& def) {
    S().def = def;
    Time::fixedDeltaTime = def.fixedStep;
    S().quit = false;
}

const EngineDef& Engine::Def() { return S().def; }
RunMode Engine::Mode() { return S().def.mode; }

void Engine::RunFrame(float unscaledDt) {
    auto& s = S();
    Time::BeginFrame(unscaledDt);
    LocalClock::Advance(unscaledDt);

    WebRequest::PumpCompleted();
    RunHooks(Phase::Input);

    s.fixedAccumulator += Time::deltaTime;
    int steps = 0;
    while (s.fixedAccumulator + 1e-9 >= s.def.fixedStep && steps < s.def.maxFixedStepsPerFrame) {
        s.fixedAccumulator -= s.def.fixedStep;
        RunHooks(Phase::FixedStep);
        ++s.fixedSteps;
        ++steps;
    }
    // A frame longer than the step budget drops the backlog instead of catching up forever.
    if (s.fixedAccumulator >= s.def.fixedStep) s.fixedAccumulator = 0.0;

    Scene::RunUpdate();
    Routines::RunNextFramePhase();
    Tweens::Update();
    Scene::RunLateUpdate();
    RunHooks(Phase::Draw);
    Routines::RunEndOfFramePhase();
    Scene::FlushDestroyed();
    RunHooks(Phase::FrameEnd);
}

int Engine::AddPhase(Phase phase, std::function<void()> fn) {
    int id = S().nextId++;
    S().hooks.push_back({id, phase, std::make_shared<const std::function<void()>>(std::move(fn))});
    return id;
}

void Engine::RemovePhase(int id) {
    auto& h = S().hooks;
    h.erase(std::remove_if(h.begin(), h.end(), [id](auto& x) { return x.id == id; }), h.end());
}

void Engine::RequestQuit() { S().quit = true; }
bool Engine::QuitRequested() { return S().quit; }
long long Engine::FixedStepCount() { return S().fixedSteps; }

void Engine::Reset() {
    Scene::Reset();
    Routines::Reset();
    Tweens::Reset();
    auto& s = S();
    s.hooks.clear();
    s.fixedAccumulator = 0.0;
    s.fixedSteps = 0;
    s.quit = false;
    Time::Reset();
}

}  // namespace engine
