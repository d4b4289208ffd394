/*
 * Keeps the state of a table card and starts its fall. Load and Save extend the TableItem versions
 * with the two forces, while WriteOwnFields writes the same forces plus a reference to the effect
 * object.
 */
#include "game/table/AmazCard.h"

#include "engine/scene/JsonFields.h"
#include "engine/physics/Rigidbody.h"

void AmazCard::Start() {
    // The minus sign makes a positive startDropSpeed point down; sideways speed starts at zero.
    if (auto* rb = Rb()) rb->SetVelocity({0.0f, -startDropSpeed, 0.0f});
}

void AmazCard::WriteOwnFields(nlohmann::ordered_json& out) const {
    out["upForce"] = upForce;
    out["forwardForce"] = forwardForce;
    // An object reference is written as a reference the reader never follows.
    out["effectObj"] = {{"instanceID", effectObj ? static_cast<long long>(effectObj->id()) : 0}};
}

void AmazCard::Load(const nlohmann::json& fields) {
    TableItem::Load(fields);
    engine::json_fields::Read(fields, TypeName(), "upForce", upForce);
    engine::json_fields::Read(fields, TypeName(), "forwardForce", forwardForce);
}

void AmazCard::Save(nlohmann::json& fields) const {
    TableItem::Save(fields);
    fields["upForce"] = upForce;
    fields["forwardForce"] = forwardForce;
}
