/*
 * Turns the live state of the side features into JSON without changing any of it. Task() and
 * Giveaways() start from the player record and add what the card or screen holds, while ThreeBox()
 * depends wholly on a visible panel. A missing source gives a JSON null instead of an error, so a
 * dump can be taken at any moment, also before the UI exists.
 */
#include "game/features/FeatureState.h"

#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/features/GameTaskManager.h"
#include "game/features/ThreeBoxItem.h"
#include "game/features/UI_Giveaways.h"
#include "game/features/UI_ThreeBox.h"
#include "game/rewards/UIUtil.h"
#include "game/ui/UIManager.h"

#include "engine/scene/GameObject.h"

#include <string>

namespace FeatureState {

namespace {

// The panel of type T only if it is active in the scene; a built but hidden one counts as absent.
template <class T> T* ShownPanel() {
    if (!UIManager::HasInstance()) return nullptr;
    T* panel = UIManager::Instance().FindView<T>();
    return panel && panel->gameObject()->activeInHierarchy() ? panel : nullptr;
}

nlohmann::json Prize(const SpinItemData& slot) {
    return {{"reward", std::string(RewardName(slot.RewardType))}, {"amount", slot.RewardNum}, {"canGet", slot.CanGet}};
}

}  // namespace

nlohmann::json Task() {
    const GameData* data = GameDataManager::UserData();
    if (data == nullptr) return nullptr;
    const GameTaskManager* card = GameTaskManager::Current();
    // The goal is worked out on each call by the same function the card uses, so the two agree.
    return {{"index", data->TaskIndex}, {"count", data->TaskCount}, {"progress", data->TaskPro},
            {"goal", UIUtil::TaskNeedDone()}, {"shown", card != nullptr && card->IsShown()}};
}

nlohmann::json ThreeBox() {
    const UI_ThreeBox* panel = ShownPanel<UI_ThreeBox>();
    if (panel == nullptr) return nullptr;
    nlohmann::json boxes = nlohmann::json::array();
    for (int i = 0; i < UI_ThreeBox::kBoxes; ++i) {
        const ThreeBoxItem* box = panel->Box(i);
        // A missing box is left out, so the array can be shorter than kBoxes and its positions
        // need not match box numbers.
        if (box == nullptr) continue;
        boxes.push_back({{"reward", std::string(RewardName(box->reward()))}, {"amount", box->num()},
                         {"open", box->IsOpen()}, {"video", box->NeedsVideo()}});
    }
    return {{"phase", panel->Phase()}, {"boxes", std::move(boxes)}};
}

nlohmann::json Giveaways() {
    const GameData* data = GameDataManager::UserData();
    if (data == nullptr) return nullptr;
    nlohmann::json state = {{"tokens", data->GiveawaysToken},
                            {"fragments", data->FragmentNums},
                            {"refreshTime", data->GiveawaysRefreshTime.ToStored()},
                            {"shown", ShownPanel<UI_Giveaways>() != nullptr}};
    // Looked up without the visibility test of ShownPanel: a screen that was built and then hidden
    // still reports its wheel and last spin, with shown false.
    const UI_Giveaways* screen = UIManager::HasInstance() ? UIManager::Instance().FindView<UI_Giveaways>() : nullptr;
    if (screen == nullptr) return state;
    nlohmann::json wheel = nlohmann::json::array();
    for (const SpinItemData& slot : screen->SpinDatas()) wheel.push_back(Prize(slot));
    state["wheel"] = std::move(wheel);
    state["spinning"] = screen->IsSpinning();
    state["lit"] = screen->CurIndex();
    state["lastTarget"] = screen->LastTarget();
    // A negative target means there is no spin to report, so the prize is null rather than the
    // contents of LastPrize().
    state["lastPrize"] = screen->LastTarget() < 0 ? nlohmann::json(nullptr) : Prize(screen->LastPrize());
    return state;
}

}  // namespace FeatureState
