// A prefab file (assets/prefabs/<path>.json) as the engine loads it: whatever it holds, the tree
// it describes is built with the engine's widgets, physics and animation components under a UI
// canvas and a 3D root, lives a few frames (layout, pointer routing, physics steps, updates) and
// is destroyed again.
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"

#include "engine/anim/AnimComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsInstall.h"
#include "engine/platform/Input.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiSystem.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Writes each input to one prefab file in a folder of this process, builds it twice, once under a
// canvas and once under a plain object, runs frames, destroys both trees and resets the engine.
// The static's initializer runs on the first call alone, so the resource root, the component
// registrations and the virtual size are set once and shared by all inputs. The target reaches it
// while opening the file, before any engine call of its own.
const std::filesystem::path& PrefabRoot() {
    static const std::filesystem::path root = [] {
        auto folder = std::filesystem::temp_directory_path() / ("coinpusher-fuzz-prefab-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "prefabs" / "fuzz");
        engine::Resources::SetRoots({folder});
        engine::RegisterRenderComponents();
        engine::RegisterUiComponents();
        engine::RegisterPhysicsComponents();
        engine::RegisterAnimComponents();
        engine::Window::SetVirtualSize(540, 960);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(PrefabRoot(), ec);
        });
        return folder;
    }();
    return root;
}

}  // namespace

FUZZ_TARGET(prefab_file) {
    fuzz::Quiet();
    {
        // The block closes the stream, so the whole input is on disk before Instantiate reads it;
        // trunc drops the tail of a longer earlier input.
        std::ofstream file(PrefabRoot() / "prefabs" / "fuzz" / "Input.json", std::ios::binary | std::ios::trunc);
        file.write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    engine::Engine::Reset();
    engine::Engine::Init({});
    engine::PhysicsWorld::Get().Reset();
    engine::Physics::Install();
    engine::Engine::AddPhase(engine::Phase::Input, [] {
        engine::Input::BeginFrame();
        engine::UiInput::Process();
    });
    engine::UiInput::Reset();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    engine::GameObject* world = engine::GameObject::Create("World");

    // The prefab path is the same for every input, so a cached entry would bring back the previous
    // input's tree.
    engine::Prefab::ClearCache();
    engine::GameObject* panel = engine::Prefab::Instantiate("fuzz/Input", canvas);
    engine::GameObject* thing = engine::Prefab::Instantiate("fuzz/Input", world);
    // Given before the frames run, so that UiInput::Process has a tap to route.
    engine::UiInput::SimulateTap({0.5f, 0.5f});
    for (int i = 0; i < 3; ++i) engine::Engine::RunFrame(1.0f / 60.0f);
    // An input that gives no tree leaves a null here, and there is nothing to destroy.
    if (panel) engine::GameObject::Destroy(panel);
    if (thing) engine::GameObject::Destroy(thing);
    engine::Engine::RunFrame(1.0f / 60.0f);
    engine::Engine::Reset();
    engine::PhysicsWorld::Get().Reset();
}
