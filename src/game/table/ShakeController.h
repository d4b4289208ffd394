#pragma once
// The shake booster: drops a big-cash prize that, when it lands, throws every item on the table
// up and forwards (TableItemManager::DoShake with the speeds below).
//
// Prefab fields: { "type": "ShakeController", "shakeUpMax": 6, "shakeFoward": 2 }
#include "game/core/MonoSingleton.h"

class ShakeController : public MonoSingleton<ShakeController> {
    ENGINE_COMPONENT(ShakeController)
public:
    static constexpr int SHAKE_CD = 20000;  // milliseconds

    float shakeUpMax = 6.0f;
    int shakeFoward = 2;

    ShakeController() = default;
    ShakeController(const ShakeController& other) = default;

    void Shake();

    void Start() override;
    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;
};
