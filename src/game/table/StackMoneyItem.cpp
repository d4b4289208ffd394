/*
 * Decides at Start whether a cash stack stays, and stores its value and wake flag. An unflagged
 * stack is left as it is; a flagged one is destroyed if the record says this is not the first
 * entry, else woken.
 */
#include "game/table/StackMoneyItem.h"

#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"

#include "engine/scene/JsonFields.h"
#include "engine/scene/GameObject.h"

void StackMoneyItem::Start() {
    itemType = TableItemType::StackMoney;
    if (!NeedInitWakeUp) return;
    GameData* data = GameDataManager::UserData();
    // With no record loaded the stack is kept and woken, as on a first run.
    if (data && !data->FirstEnter) {
        NoticeLeft();
        engine::GameObject::Destroy(gameObject());
        return;
    }
    wakeupRigidbodyItem(false);
    // Saved as false from now on, so a stack restored from that data returns early from Start.
    NeedInitWakeUp = false;
}

void StackMoneyItem::WriteOwnFields(nlohmann::ordered_json& out) const {
    out["moneyValue"] = moneyValue;
    out["NeedInitWakeUp"] = NeedInitWakeUp;
}

void StackMoneyItem::Load(const nlohmann::json& fields) {
    TableItem::Load(fields);
    engine::json_fields::Read(fields, TypeName(), "moneyValue", moneyValue);
    engine::json_fields::Read(fields, TypeName(), "NeedInitWakeUp", NeedInitWakeUp);
}

void StackMoneyItem::Save(nlohmann::json& fields) const {
    TableItem::Save(fields);
    fields["moneyValue"] = moneyValue;
    fields["NeedInitWakeUp"] = NeedInitWakeUp;
}
