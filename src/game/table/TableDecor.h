#pragma once
// Puts the rules of the table's decorations onto the table's own objects, which the table
// prefab lays out: the collector's light and lamp hook on "Table/getTrigger", the big-cash rows
// on "Table/BigCash" and the slot-box cover on "Table/SlotBox". It sits on the "table/Decor"
// prefab, which the scene builder instantiates after the table.
#include "engine/scene/Component.h"

class TableDecor : public engine::Component {
    ENGINE_COMPONENT(TableDecor)
public:
    static constexpr const char* kCollectorPath = "Table/getTrigger";
    static constexpr const char* kBigCashPath = "Table/BigCash";
    static constexpr const char* kSlotBoxPath = "Table/SlotBox";
    // The collector's flash where something falls in.
    static constexpr const char* kDropLight = "table/DropLight";

    TableDecor() = default;
    TableDecor(const TableDecor& other) : Component(other) {}

    void Awake() override;
};
