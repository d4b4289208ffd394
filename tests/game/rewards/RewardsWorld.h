#pragma once
// The core's fresh world plus what the rewards need: a loaded player record, the UI canvas with
// its layer roots on a virtual 540 x 960 screen, and frames run by the engine's own loop.
#include "game/core/CoreWorld.h"

#include "game/GamePanels.h"
#include "game/core/GameDataManager.h"
#include "game/rewards/FlyRewardManager.h"
#include "game/rewards/UIUtil.h"
#include "game/ui/ResourceUtil.h"
#include "game/ui/UIManager.h"

#include "engine/platform/Window.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

class RewardsWorld : public CoreWorld {
protected:
    void SetUp() override {
        CoreWorld::SetUp();
        engine::Engine::Init({.mode = engine::RunMode::Headless});
        engine::Window::SetVirtualSize(540, 960);
        engine::ui::Canvas::SetSafeAreaTop(0);
        GameDataManager::Instance().LoadData();
        canvas = engine::GameObject::Create("MainController");
        canvas->AddComponent<engine::ui::Canvas>();
        UIManager::Instance().Init(&canvas->transform());
        RegisterGamePanels();
        rewardLayer = canvas->Find("RewardLayerParent");
        normalLayer = canvas->Find("NormalLayerParent");
        ASSERT_NE(rewardLayer, nullptr);
        ASSERT_NE(normalLayer, nullptr);
        // As the start-up object does after the panel manager: the icons fly on these two layers.
        FlyRewardManager::Instance().Init(&rewardLayer->transform(), &normalLayer->transform());
    }

    void TearDown() override {
        UIUtil::TableMoneySource = nullptr;
        ResourceUtil::ClearCaches();
        engine::ui::Canvas::SetSafeAreaTop(0);
        engine::Engine::Reset();
        CoreWorld::TearDown();
    }

    GameData& Player() { return *GameDataManager::Instance().Data; }

    // Whole frames of `dt` through the engine's loop, as the game runs them.
    static void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) engine::Engine::RunFrame(dt);
    }

    // A target box anchored at the canvas's bottom-left corner, its centre at `center`.
    engine::GameObject* Box(engine::GameObject* parent, const std::string& name, engine::Vec2 center,
                            engine::Vec2 boxSize = {100.0f, 100.0f}) {
        engine::GameObject* o = engine::GameObject::Create(name, parent);
        engine::RectTransform& rt = o->AddRectTransform();
        rt.anchorMin = rt.anchorMax = {0.0f, 0.0f};
        rt.anchoredPosition = center;
        rt.sizeDelta = boxSize;
        return o;
    }

    engine::GameObject* canvas = nullptr;
    engine::GameObject* rewardLayer = nullptr;
    engine::GameObject* normalLayer = nullptr;
};
