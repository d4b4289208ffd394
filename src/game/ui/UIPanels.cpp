/*
 * Fills two registries, ComponentRegistry for UI components and UIManager for panels, and gives
 * the localisation code two callbacks for reaching text widgets. The engine's own UI components go
 * in first, then this layer's, then the callbacks and the panels. A new component or panel class
 * of this layer needs its own line here.
 */
#include "game/ui/UIPanels.h"

#include "game/config/LanguageComponent.h"
#include "game/config/LanguageLabel.h"
#include "game/config/LanguageText.h"
#include "game/ui/AutoFitBg.h"
#include "game/ui/GuideMask.h"
#include "game/ui/StarAnimPanel.h"
#include "game/ui/UIAnimation.h"
#include "game/ui/UIManager.h"
#include "game/ui/UITouchScale.h"
#include "game/ui/UI_ADMask.h"
#include "game/ui/UI_Guide.h"
#include "game/ui/UI_Rate.h"
#include "game/ui/UI_Setting.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

void RegisterGameUI() {
    engine::RegisterUiComponents();
    engine::ComponentRegistry::Register<AutoFitBg>();
    engine::ComponentRegistry::Register<GuideMask>();
    engine::ComponentRegistry::Register<StarAnimPanel>();
    engine::ComponentRegistry::Register<UIAnimation>();
    engine::ComponentRegistry::Register<UITouchScale>();
    engine::ComponentRegistry::Register<LanguageComponent>();
    engine::ComponentRegistry::Register<LanguageLabel>();

    // Both callbacks look up the Text on the object passed to them at each call, so neither keeps
    // a widget pointer that could outlive its object. An object without a Text is skipped.
    LanguageText::Install(
        [](const engine::GameObject& object) { return object.GetComponent<engine::ui::Text>() != nullptr; },
        [](engine::GameObject& object, const std::string& text) {
            if (auto* label = object.GetComponent<engine::ui::Text>()) label->SetText(text);
        });

    // Every panel class, one line each (the panel's asset is UIPanelPrefabs/<class name>).
    UIManager::RegisterPanel<UI_ADMask>();
    UIManager::RegisterPanel<UI_Guide>();
    UIManager::RegisterPanel<UI_Rate>();
    UIManager::RegisterPanel<UI_Setting>();
}
