#pragma once
// The real game booted headless into the game scene (with the simulated ad network), and the looks
// at the side features' panels their tests need: the main layer's screens by path, the boosters'
// counters, the analytics reports of the guide.
#include "game/rewards/PopupWorld.h"

#include "game/features/GameTaskManager.h"
#include "game/features/UI_Giveaways.h"
#include "game/features/UI_ThreeBox.h"
#include "game/table/GameManager.h"
#include "support/FirstStart.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"

#include <functional>
#include <string>

class FeaturesWorld : public PopupWorld {
protected:
    static constexpr const char* kMenu = "MainController/MainLayerParent/UI_Menu/";

    // `finishGuide`: play as a player past the start guide (the guide's own tests keep it).
    void BootGame(bool finishGuide = true, uint64_t seed = 11, const std::string& answer = "watched") {
        Boot(engine::RunMode::Headless, seed, answer);
        // The cash-out introduction a first start opens over the guide is closed, as a player would.
        if (UIView* intro = ui->FindView("UI_CashoutPre"); intro && intro->gameObject()->activeSelf())
            ui->HideUIViewImmediate(intro);
        if (finishGuide) support::PastFirstStartScreens();
        // Until the game run has started and the table takes taps.
        for (int i = 0; i < 300 && !(GameManager::Existing() && GameManager::Existing()->canClick); ++i) game->Frames(1);
        ASSERT_TRUE(GameManager::Existing() && GameManager::Existing()->canClick) << "the game run never started";
    }
    // Runs frame by frame until `done` holds, at most `limit` seconds; the seconds it took (or -1).
    double Until(const std::function<bool()>& done, double limit) {
        double waited = 0.0;
        while (!done()) {
            if (waited > limit) return -1.0;
            game->Frames(1);
            waited += Harness::kFrameSeconds;
        }
        return waited;
    }

    static std::string MainPath(const std::string& panel, const std::string& child) {
        return "MainController/MainLayerParent/" + panel + "/" + child;
    }
    static engine::GameObject* MainChild(const std::string& panel, const std::string& child) {
        return engine::Scene::Find(MainPath(panel, child));
    }
    static bool MainActive(const std::string& panel, const std::string& child) {
        engine::GameObject* o = MainChild(panel, child);
        return o && o->activeInHierarchy();
    }
    static std::string MainText(const std::string& panel, const std::string& child) {
        engine::GameObject* o = MainChild(panel, child);
        auto* text = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text : "<no text at " + child + ">";
    }
    bool PressMain(const std::string& panel, const std::string& child) { return game->Press(MainPath(panel, child)); }
    bool PressMenu(const std::string& child) { return game->Press(kMenu + child); }

    // The last ad request, of either kind.
    static const AdRequest& LastAd() { return ADUtil::Requests().back(); }
    // The ids the "guide" reports carried, in order.
    static std::vector<int> GuideIds() {
        std::vector<int> ids;
        for (const auto& e : analyticstest::Sent("guide")) ids.push_back(e.properties.value("id", -1));
        return ids;
    }
};
