#include "game/table/CircleMoneyItem.h"

#include "engine/scene/JsonFields.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

#include <glm/gtc/quaternion.hpp>

void CircleMoneyItem::Start() {
    itemType = TableItemType::CircleMoney;
    transform().localScale = engine::Vec3(kScale);
}

void CircleMoneyItem::Update() {
    UpdateDrop();
    // The bubble is a picture: it always shows its face to the player.
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    engine::Vec3 toCamera = camera->transform().position() - transform().position();
    if (glm::length(toCamera) < 1e-4f) return;
    // The bubble's face is its -Z side (a quad faces -Z), so its +Z points away from the camera.
    transform().SetRotation(glm::quatLookAtLH(glm::normalize(-toCamera), camera->transform().up()));
}

void CircleMoneyItem::WriteOwnFields(nlohmann::ordered_json& out) const { out["moneyValue"] = moneyValue; }

void CircleMoneyItem::Load(const nlohmann::json& fields) {
    TableItem::Load(fields);
    engine::json_fields::Read(fields, TypeName(), "moneyValue", moneyValue);
}

void CircleMoneyItem::Save(nlohmann::json& fields) const {
    TableItem::Save(fields);
    fields["moneyValue"] = moneyValue;
}
