/*
 * Sets the type and size of the three-box item and stores its two force fields next to those of
 * TableItem.
 */
#include "game/table/ThreeBox.h"

#include "engine/scene/JsonFields.h"

void ThreeBox::Start() {
    // Repeats the constructor's assignment, so a type changed before Start does not last.
    itemType = TableItemType::ThreeBox;
    transform().localScale = engine::Vec3(kScale);
}

void ThreeBox::WriteOwnFields(nlohmann::ordered_json& out) const {
    out["upForce"] = upForce;
    out["forwardForce"] = forwardForce;
}

void ThreeBox::Load(const nlohmann::json& fields) {
    TableItem::Load(fields);
    engine::json_fields::Read(fields, TypeName(), "upForce", upForce);
    engine::json_fields::Read(fields, TypeName(), "forwardForce", forwardForce);
}

void ThreeBox::Save(nlohmann::json& fields) const {
    TableItem::Save(fields);
    fields["upForce"] = upForce;
    fields["forwardForce"] = forwardForce;
}
