#pragma once
// One icon flight of the collector (a big-cash icon or a VIP card): it rises from below the
// screen, turns, and shrinks into its row or counter, where it is counted.
//
// Children: "BigCashIcon1", "BigCashIcon2", "BigCashIcon3", "VipCard", "Light".
#include "game/table/TableItemType.h"

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/core/Math.h"

class CollectOtherEffect : public engine::Component {
    ENGINE_COMPONENT(CollectOtherEffect)
public:
    TableItemType ItemType = TableItemType::Chip;
    engine::ObjectRef BigCashIcon1, BigCashIcon2, BigCashIcon3, VipCard, light;

    CollectOtherEffect() = default;
    CollectOtherEffect(const CollectOtherEffect& other) : Component(other) {}

    // Flies from below the screen up to `rise` (canvas units), then into `target`.
    void Play(int type, TableItemType kind, engine::Vec2 rise, engine::Vec2 target);
    // What the landing counts: one icon more in its big-cash row, or one VIP card more.
    static void Land(int type, TableItemType kind);

    void Awake() override;

private:
    engine::Routine Fly(int type, engine::Vec2 rise, engine::Vec2 target);
};
