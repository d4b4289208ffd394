/*
 * Sizes a big-cash icon by its row, saves that row, and lets an icon flagged as a shake coin shake
 * the table on contact. Solid contacts and trigger contacts both lead to ShakeFrom.
 */
#include "game/table/BigCashIconItem.h"

#include "game/table/TableItemManager.h"

#include "engine/scene/JsonFields.h"
#include "engine/scene/GameObject.h"

void BigCashIconItem::Start() {
    itemType = TableItemType::Chip;
    // Scale is chosen here once, so Type has to be set or loaded before Start.
    transform().localScale = engine::Vec3(Type == 1 ? 1.5f : 1.8f);
}

void BigCashIconItem::OnItemCollision(const engine::Collision&) {
    // The shake prize shakes the table at its first contact with anything.
    if (IsShakeCoin) ShakeFrom(this);
}

void BigCashIconItem::OnTriggerEnter(const engine::TriggerContact& other) {
    // The collector trigger and the floor, known by name or tag, do not set off the shake; the
    // base handler below still gets them.
    if (IsShakeCoin && other.gameObject && other.name() != TableNames::getTrigger &&
        other.name() != TableNames::floor && !other.CompareTag(TableNames::floor))
        ShakeFrom(this);
    TableItem::OnTriggerEnter(other);
}

void BigCashIconItem::WriteOwnFields(nlohmann::ordered_json& out) const { out["Type"] = Type; }

void BigCashIconItem::Load(const nlohmann::json& fields) {
    TableItem::Load(fields);
    engine::json_fields::Read(fields, TypeName(), "Type", Type);
}

void BigCashIconItem::Save(nlohmann::json& fields) const {
    TableItem::Save(fields);
    fields["Type"] = Type;
}
