#pragma once
// The real game booted headless on a temporary data folder, through the loading screen and into
// the game scene, with helpers to reach panels and count what their lifecycle did. Test panels
// (a plain popup, a single popup, a main-layer screen, a window without its three children) get
// their prefabs from a temporary assets root searched before the game's own.
#include "app/Harness.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/platform/WebRequest.h"
#include "engine/scene/Scene.h"
#include "game/MainController.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIWindowBase.h"
#include "game/ui/UI_Setting.h"
#include "sdk/ads/MediationSdk.h"
#include "support/TempDir.h"
#include "support/FirstStart.h"
#include "support/RunOptions.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <any>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace uitest {

// What a panel's lifecycle did, in order ("init", "show:<payload>", "hide", "reshow").
struct Journal {
    static inline std::vector<std::string> lines;
    static int Count(const std::string& panel, const std::string& what) {
        int n = 0;
        for (auto& l : lines) n += l == panel + " " + what;
        return n;
    }
};

template <class Base> class Recorder : public Base {
public:
    void OnInit() override { Write("init"); }
    void OnShow(const std::any& msg) override {
        const int* value = std::any_cast<int>(&msg);
        Write("show:" + (value ? std::to_string(*value) : std::string("-")));
    }
    void OnHide() override { Write("hide"); }
    void OnReShow() override { Write("reshow"); }

private:
    void Write(const std::string& what) { Journal::lines.push_back(std::string(this->TypeName()) + " " + what); }
};

class UI_TestPopup : public Recorder<UIWindowBase> {
    ENGINE_COMPONENT(UI_TestPopup)
};
class UI_TestOther : public Recorder<UIWindowBase> {
    ENGINE_COMPONENT(UI_TestOther)
};
class UI_TestSingle : public Recorder<UIWindowBase> {
    ENGINE_COMPONENT(UI_TestSingle)
public:
    bool IsSingle() const override { return true; }
};
class UI_TestScreen : public Recorder<UIView> {
    ENGINE_COMPONENT(UI_TestScreen)
public:
    UI_TestScreen() { mLayer = UILayers::MainLayer; }
};
class UI_TestBroken : public Recorder<UIWindowBase> {
    ENGINE_COMPONENT(UI_TestBroken)
};

inline nlohmann::json WindowPrefab(const std::string& name, int children = 3) {
    nlohmann::json stretch = {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
    nlohmann::json kids = nlohmann::json::array();
    const char* names[] = {"Dimmer", "Content", "Blocker"};
    for (int i = 0; i < children; ++i) {
        nlohmann::json child = {{"name", names[i]}, {"rect", stretch}, {"components", {{{"type", "Image"}}}}};
        if (i == 2) child["active"] = false;
        kids.push_back(child);
    }
    return {{"name", name}, {"rect", stretch}, {"children", kids}};
}

class UiWorld : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<Harness> game;
    UIManager* ui = nullptr;

    // Boots, lets the loading screen finish (configuration answered) and lands in the game scene.
    void Boot(int safeAreaTop = 0, engine::RunMode mode = engine::RunMode::Headless, bool finishLoading = true) {
        Journal::lines.clear();
        WriteTestPrefabs();
        HarnessOptions o = support::RunOptions(dir / "data", 7);
        o.safeAreaTop = safeAreaTop;
        o.mode = mode;
        game = std::make_unique<Harness>(o);
        ASSERT_TRUE(game->Boot()) << game->Error();
        game->Frames(1);
        ui = &UIManager::Instance();
        UIManager::RegisterPanel<UI_TestPopup>();
        UIManager::RegisterPanel<UI_TestOther>();
        UIManager::RegisterPanel<UI_TestSingle>();
        UIManager::RegisterPanel<UI_TestScreen>();
        UIManager::RegisterPanel<UI_TestBroken>();
        if (!finishLoading) return;
        support::PastFirstStartScreens();
        MainController::InitOk = true;
        game->Advance(1.5);
        ASSERT_EQ(engine::Scene::ActiveSceneName(), "Game");
        ASSERT_EQ(ui->FindView("UI_Loading"), nullptr);
    }

    void WriteTestPrefabs() {
        auto folder = dir.path() / "assets" / "prefabs" / "UIPanelPrefabs";
        std::filesystem::create_directories(folder);
        auto write = [&](const std::string& name, const nlohmann::json& tree) {
            std::ofstream(folder / (name + ".json")) << tree.dump();
        };
        for (const char* name : {"UI_TestPopup", "UI_TestOther", "UI_TestSingle", "UI_TestScreen"})
            write(name, WindowPrefab(name));
        write("UI_TestBroken", WindowPrefab("UI_TestBroken", 1));
        engine::Resources::SetRoots({dir.path() / "assets"});
    }

    void TearDown() override {
        game.reset();
        engine::WebRequest::Reset();
        engine::Resources::SetRoots({});
        sdk::MediationSdk::SetConsentGeography(sdk::ConsentGeography::Unknown);
        sdk::MediationSdk::Reset();
    }

    // The open panels per layer as the test driver dumps them, top last.
    nlohmann::json Panels() const { return game->Dump()["panels"]; }
    std::vector<std::string> Stack(const char* layer) const {
        nlohmann::json p = Panels();
        return p.contains(layer) ? p[layer].get<std::vector<std::string>>() : std::vector<std::string>{};
    }
    bool Shown(const std::string& name) const {
        UIView* view = ui->FindView(name);
        return view && view->gameObject()->activeInHierarchy();
    }
    // A window panel's close animation ends within 0.3 s.
    void AfterAnimation() { game->Advance(0.4); }
};

}  // namespace uitest
