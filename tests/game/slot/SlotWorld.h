#pragma once
// The real game booted headless on a fresh data folder (the table runs of tests/game/table), with
// what the slot's tests look at: the machine, the spin loop's results as they come, the open
// popups, and presses of the slot's panels.
#include "../table/machinery_world.h"

#include "engine/core/LocalClock.h"
#include "engine/scene/Scene.h"
#include "game/core/GameDataManager.h"
#include "game/core/Reward.h"
#include "game/slot/CrazyTimeController.h"
#include "game/slot/SlotsItem.h"
#include "game/slot/SlotsMachine.h"
#include "game/ui/UIManager.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class SlotRun : public MachineryRun {
protected:
    static constexpr const char* kPopups = "MainController/PopupLayerParent/";

    // Boots a new player and lets the spins play (the table's own tests hold them).
    void BootPlaying(uint64_t seed = 3) {
        Boot(seed);
        if (HasFatalFailure()) return;
        Game()->NextSlotTime = engine::LocalClock::Now();
    }

    static SlotsMachine* Machine() { return SlotsMachine::OnTable(); }
    static CrazyTimeController* Crazy() { return CrazyTimeController::Existing(); }
    static void GiveSpins(int n) { GameDataManager::Instance().AddReward(Reward::SlotNum, n, true); }
    static std::array<int, 3> Reels() {
        SlotsMachine* m = Machine();
        return {m->firstItem->Position(), m->secondItem->Position(), m->thirdItem->Position()};
    }
    static bool Open(const std::string& panel) {
        UIView* view = UIManager::Instance().FindView(panel);
        return view && view->gameObject()->activeSelf();
    }
    static void Close(const std::string& panel) {
        if (UIView* view = UIManager::Instance().FindView(panel)) UIManager::Instance().HideUIViewImmediate(view);
    }
    bool Press(const std::string& panelChild) { return game->Press(std::string(kPopups) + panelChild); }
    // One tap of the table (the press lands in one frame, the release in the next).
    bool TapTable() {
        if (!game->Tap(0.5f, 0.55f)) return false;
        game->Frames(3);
        return true;
    }

};
