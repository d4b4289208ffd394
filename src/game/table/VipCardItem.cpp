/*
 * Gives the VIP card its item type and size; it has no fields of its own, so TableItem does all
 * loading and saving.
 */
#include "game/table/VipCardItem.h"

void VipCardItem::Start() {
    itemType = TableItemType::CollectCoin;
    transform().localScale = engine::Vec3(kScale);
}

void VipCardItem::WriteOwnFields(nlohmann::ordered_json&) const {}

void VipCardItem::Load(const nlohmann::json& fields) { TableItem::Load(fields); }

void VipCardItem::Save(nlohmann::json& fields) const { TableItem::Save(fields); }
