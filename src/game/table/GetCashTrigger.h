#pragma once
// The collector's own rules on its trigger volume ("getTrigger"): a flash where an object falls
// in, and the spin lamp under that place (outside Virur Oruz). Objects of the wall's layer are
// ignored.
//
// Prefab fields: { "type": "GetCashTrigger", "DropLight": "" (prefab path of the flash; empty: none) }
#include "engine/physics/PhysicsListener.h"
#include "engine/scene/Component.h"

#include <string>

class GetCashTrigger : public engine::Component, public engine::PhysicsListener {
    ENGINE_COMPONENT(GetCashTrigger)
public:
    static constexpr float kLightSeconds = 2.0f;

    std::string DropLight;

    GetCashTrigger() = default;
    GetCashTrigger(const GetCashTrigger& other) : Component(other), DropLight(other.DropLight) {}

    void OnTriggerEnter(const engine::TriggerContact& other) override;
    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;
};
