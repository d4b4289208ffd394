/*
 * Counts a spin and sets the item falling when it starts, and stores its two force values beside
 * the base item's fields.
 */
#include "game/table/LuckCash.h"

#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"

#include "engine/scene/JsonFields.h"
#include "engine/physics/Rigidbody.h"

void LuckCash::Start() {
    if (GameData* data = GameDataManager::UserData()) data->TotalSpinTimes += 1;
    // The speed is negated because down is negative y.
    if (auto* rb = Rb()) rb->SetVelocity({0.0f, -startDropSpeed, 0.0f});
}

void LuckCash::WriteOwnFields(nlohmann::ordered_json& out) const {
    out["upForce"] = upForce;
    // An id of 0 is written when no object is set.
    out["forwardForce"] = forwardForce;
    // An object reference is written as a reference the reader never follows.
    out["effectObj"] = {{"instanceID", effectObj ? static_cast<long long>(effectObj->id()) : 0}};
}

void LuckCash::Load(const nlohmann::json& fields) {
    // The base fields are read first. effectObj is not read back, so loading leaves it as it was.
    TableItem::Load(fields);
    engine::json_fields::Read(fields, TypeName(), "upForce", upForce);
    engine::json_fields::Read(fields, TypeName(), "forwardForce", forwardForce);
}

void LuckCash::Save(nlohmann::json& fields) const {
    TableItem::Save(fields);
    fields["upForce"] = upForce;
    fields["forwardForce"] = forwardForce;
}
