/*
 * Drives the slot box's cover from the player's spin count. Awake resolves the cover by its path,
 * so a custom path must be loaded before that. Start registers for SlotNumChangeEvent and shows
 * the stored state; each event updates SlotBoxState and ShowCover mirrors it onto the cover.
 * OnDestroy unregisters because the handler captures this object.
 */
#include "game/table/SlotBoxController.h"

#include "game/core/EventCenterManager.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/core/events/SlotNumChangeEvent.h"

#include <nlohmann/json.hpp>

void SlotBoxController::Load(const nlohmann::json& fields) {
    minSlotNum = fields.value("minSlotNum", minSlotNum);
    maxSlotNum = fields.value("maxSlotNum", maxSlotNum);
    dangbanPath = fields.value("dangban", dangbanPath);
}

void SlotBoxController::Save(nlohmann::json& fields) const {
    fields["minSlotNum"] = minSlotNum;
    fields["maxSlotNum"] = maxSlotNum;
    fields["dangban"] = dangbanPath;
}

void SlotBoxController::Awake() { dangban = gameObject()->Find(dangbanPath); }

void SlotBoxController::Start() {
    EventCenterManager::Register<SlotNumChangeEvent>(this, [this](const SlotNumChangeEvent&) { OnSlotNumChange(); });
    ShowCover();  // the stored state, as the last run left it
}

void SlotBoxController::OnDestroy() { EventCenterManager::UnRegister<SlotNumChangeEvent>(this); }

void SlotBoxController::OnSlotNumChange() {
    GameData* data = GameDataManager::UserData();
    if (data == nullptr) return;
    // -1 means closed. Between the limits the state stays as it was: with 3 and 10, reaching 10
    // closes the cover, 9 down to 3 keep it closed, and 2 opens it.
    if (data->SlotNumber >= maxSlotNum) data->SlotBoxState = -1;
    if (data->SlotNumber < minSlotNum && data->SlotBoxState == -1) data->SlotBoxState = 1;
    ShowCover();
}

void SlotBoxController::ShowCover() {
    GameData* data = GameDataManager::UserData();
    if (dangban && data != nullptr) dangban->SetActive(data->SlotBoxState == -1);
}
