/*
 * Sets the card's type and uniform 1.2 scale at Start, and adds no fields of its own to what
 * TableItem stores.
 */
#include "game/table/ScrathCardItem.h"

void ScrathCardItem::Start() {
    itemType = TableItemType::ScratchCard;
    transform().localScale = engine::Vec3(kScale);
}

void ScrathCardItem::WriteOwnFields(nlohmann::ordered_json&) const {}

void ScrathCardItem::Load(const nlohmann::json& fields) { TableItem::Load(fields); }

void ScrathCardItem::Save(nlohmann::json& fields) const { TableItem::Save(fields); }
