#pragma once
// The real game in its game scene with the main screen over the table, and the looks at the
// screen's widgets, the player record and the panels asked for that the main-screen tests need.
#include "UiWorld.h"

#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/table/GameManager.h"
#include "game/menu/UI_Menu.h"

#include <algorithm>
#include <string>

namespace uitest {

class MenuWorld : public UiWorld {
protected:
    static constexpr const char* kMenu = "MainController/MainLayerParent/UI_Menu";

    // Boots into the game scene and runs until the table takes taps (the screen's start signal).
    void BootToPlay(int safeAreaTop = 0, engine::RunMode mode = engine::RunMode::Headless) {
        Boot(safeAreaTop, mode);
        for (int i = 0; i < 120 && !(GameManager::Existing() && GameManager::Existing()->canClick); ++i) game->Frames(1);
        ASSERT_NE(UI_Menu::Current(), nullptr) << "no main screen in the game scene";
        ASSERT_TRUE(GameManager::Existing() && GameManager::Existing()->canClick) << "the game run never started";
        engine::Random::InitState(11);
    }

    static std::string PathOf(const std::string& child) { return std::string(kMenu) + "/" + child; }
    static engine::GameObject* Object(const std::string& child) { return engine::Scene::Find(PathOf(child)); }
    static bool Active(const std::string& child) {
        engine::GameObject* o = Object(child);
        return o && o->activeInHierarchy();
    }
    static std::string TextOf(const std::string& child) {
        engine::GameObject* o = Object(child);
        auto* text = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text : std::string("<no text at ") + child + ">";
    }
    static float FillOf(const std::string& child) {
        engine::GameObject* o = Object(child);
        auto* image = o ? o->GetComponent<engine::ui::Image>() : nullptr;
        return image ? image->fillAmount : -1.0f;
    }
    static bool Interactable(const std::string& child) {
        engine::GameObject* o = Object(child);
        auto* button = o ? o->GetComponent<engine::ui::Button>() : nullptr;
        return button && button->interactable;
    }
    static GameData& Data() { return *GameDataManager::Instance().UserData(); }
    static UI_Menu& Menu() { return *UI_Menu::Current(); }

    // A mark for Reached: the panel requests so far.
    size_t Mark() const { return ui->MissingPanelRequests().size(); }
    // Whether the panel was opened since `mark`: shown, waiting in the deferral queue, or asked for
    // by name while this build does not have its class yet.
    bool Reached(const std::string& panel, size_t mark) const {
        const auto& asked = ui->MissingPanelRequests();
        for (size_t i = mark; i < asked.size(); ++i)
            if (asked[i] == panel) return true;
        if (UIView* view = ui->FindView(panel); view && view->gameObject()->activeSelf()) return true;
        for (const DelayUI& waiting : ui->mDelayUIs)
            if (waiting.type == panel) return true;
        return false;
    }
    // Closes the panel at once and drops it from the deferral queue, so the next case starts clean.
    void Dismiss(const std::string& panel) {
        while (UIView* view = ui->FindView(panel)) {
            if (!view->gameObject()->activeSelf()) break;
            ui->HideUIViewImmediate(view);
        }
        std::erase_if(ui->mDelayUIs, [&](const DelayUI& d) { return d.type == panel; });
        game->Frames(1);
    }
    // The press lands in one frame and the release (the click) in the next.
    bool TapTable() {
        if (!game->Tap(0.5f, 0.55f)) return false;
        game->Frames(3);
        return true;
    }
};

}  // namespace uitest
