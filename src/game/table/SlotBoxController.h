#pragma once
// The cover of the slot box: it closes while many spins wait (from maxSlotNum) and opens again
// only when few are left (below minSlotNum). The state lives in the player record (SlotBoxState).
//
// Prefab fields: { "type": "SlotBoxController", "minSlotNum": 3, "maxSlotNum": 10,
//   "dangban": "dangban" (child path of the cover) }
#include "game/core/MonoSingleton.h"

#include "engine/scene/GameObject.h"

#include <string>

class SlotBoxController : public MonoSingleton<SlotBoxController> {
    ENGINE_COMPONENT(SlotBoxController)
public:
    int minSlotNum = 3;
    int maxSlotNum = 10;
    engine::ObjectRef dangban;
    std::string dangbanPath = "dangban";
    // Present for the scene, unused by the rules.
    float boxMoveSpeed = 1.0f;
    bool canMove = false;

    SlotBoxController() = default;
    SlotBoxController(const SlotBoxController& other) = default;

    void OnSlotNumChange();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;

private:
    void ShowCover();
};
