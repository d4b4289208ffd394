#pragma once
// Wiring of the UI module into the engine: the widget types for prefabs, and the per-frame work
// (pointer routing in the input phase, drawing as a renderer overlay).
//
//   engine::RegisterUiComponents();   // once, before prefabs with widgets load
//   engine::UiSystem::Install();      // the UI overlay of the renderer
//   Engine::AddPhase(Phase::Input, [] { Input::BeginFrame(); UiInput::Process(); });
//
// (The router's hook is the runtime's to add: the runtime sits above this module.)
namespace engine {

// Canvas, CanvasGroup, RectMask, Image, Text, RawImage, Button, Toggle, ToggleGroup, InputField.
void RegisterUiComponents();

class UiSystem {
public:
    // Adds the UI overlay to the renderer; installing again replaces it.
    static void Install(int overlayOrder = 0);
    static void Uninstall();
};

}  // namespace engine
