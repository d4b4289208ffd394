#include "app/Presentation.h"
#include "app/Product.h"

#include "game/config/LanguageTypeEnum.h"

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <vector>

namespace {

bool gActive = false;

void HandleWindowEvents() {
    engine::Input::BeginFrame();
    for (const engine::AppEvent& e : engine::Window::PollEvents()) {
        switch (e.kind) {
            case engine::AppEvent::Kind::Quit: engine::Engine::RequestQuit(); break;
            case engine::AppEvent::Kind::FocusLost: engine::Scene::BroadcastFocus(false); break;
            case engine::AppEvent::Kind::FocusGained: engine::Scene::BroadcastFocus(true); break;
            case engine::AppEvent::Kind::Paused: engine::Scene::BroadcastPause(true); break;
            case engine::AppEvent::Kind::Resumed: engine::Scene::BroadcastPause(false); break;
            case engine::AppEvent::Kind::Resized: break;  // the canvas reads the size every frame
        }
    }
    engine::UiInput::Process();
}

// Pictures go up at the detail the screen shows them with (halved on a screen half the reference).
void DrawFrame() {
    const engine::Vec2 reference = engine::ui::Canvas::kReference;
    engine::Texture::SetPictureScale(std::min(static_cast<float>(engine::Window::DrawableWidth()) / reference.x,
                                              static_cast<float>(engine::Window::DrawableHeight()) / reference.y));
    engine::Renderer::DrawFrame();
}

// Once per process, before the first text is drawn: each of the game's twelve languages by its own
// name, so a missing font package (a script that would draw as empty boxes) is one clear log line.
void CheckFontCoverage() {
    static bool checked = false;
    if (checked) return;
    checked = true;
    std::vector<engine::TextSample> names;
    for (int i = 0; i < kLanguageTypeCount; ++i) {
        const auto language = static_cast<LanguageTypeEnum>(i);
        names.push_back({std::string(LanguageTypeTag(language)), std::string(LanguageTypeOwnName(language))});
    }
    engine::TextSystem::Instance().CheckCoverage(names);
}

// Headless: no window to poll, but the pointer still reaches the UI and the table.
void HandleSimulatedInput() {
    engine::Input::BeginFrame();
    engine::UiInput::Process();
}

}  // namespace

bool Presentation::Start(const PresentationDef& def, std::string& error) {
    engine::RegisterRenderComponents();
    engine::RegisterUiComponents();
    engine::UiInput::Reset();
    engine::ui::Canvas::SetSafeAreaTop(def.safeAreaTop);
    if (def.mode == engine::RunMode::Headless) {
        engine::Window::SetVirtualSize(def.width, def.height);
        engine::Engine::AddPhase(engine::Phase::Input, HandleSimulatedInput);
        return true;
    }
    if (engine::Window::IsOpen() && (engine::Window::Width() != def.width || engine::Window::Height() != def.height))
        engine::Window::SetSize(def.width, def.height);  // a later boot of this process asked for another size
    if (!engine::Window::IsOpen()) {
        engine::WindowDef window;
        window.title = Product::kTitle;
        window.width = def.width;
        window.height = def.height;
        window.offscreen = def.mode == engine::RunMode::Offscreen;
        if (!engine::Window::Open(window)) {
            error = "no drawing surface: " + engine::Window::LastError();
            return false;
        }
    }
    if (!engine::Renderer::Ready() && !engine::Renderer::Init()) {
        error = "the renderer could not start (see the log)";
        engine::Window::Close();
        return false;
    }
    CheckFontCoverage();
    engine::UiSystem::Install();
    engine::Engine::AddPhase(engine::Phase::Input, HandleWindowEvents);
    engine::Engine::AddPhase(engine::Phase::Draw, DrawFrame);
    engine::Engine::AddPhase(engine::Phase::FrameEnd, [] { engine::Window::SwapBuffers(); });
    gActive = true;
    return true;
}

void Presentation::Stop() {
    // The window and the GL context stay for the next boot of the same process (a restart):
    // only the frame hooks go, with the engine's reset.
    gActive = false;
}

bool Presentation::Active() { return gActive; }

bool Presentation::Screenshot(const std::filesystem::path& file, std::string& error) {
    if (!gActive) {
        error = "screenshots need --offscreen or a window";
        return false;
    }
    DrawFrame();
    if (!engine::Screenshot::Save(file)) {
        error = "cannot write the screenshot " + file.string();
        return false;
    }
    return true;
}
