#pragma once
// Lights that chase along a row while they are on: every `interval` seconds the lit half of the
// children (every other one) swaps with the dark half. Used by the pusher's Virur Oruz lights.
//
// Prefab: { "type": "ChaseLights", "interval": 0.15 }
#include "engine/scene/Component.h"

class ChaseLights : public engine::Component {
    ENGINE_COMPONENT(ChaseLights)
public:
    float interval = 0.15f;

    ChaseLights() = default;
    ChaseLights(const ChaseLights& other) : Component(other), interval(other.interval) {}

    void OnEnable() override;
    void Update() override;
    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;

private:
    void Light(bool evenLit);
    float mElapsed = 0.0f;
    bool mEvenLit = true;
};
