#pragma once
// A big-cash icon of one of the three big-cash rows (Type 1..3). Dropped by the shake, it carries the shake flag and shakes the table when it lands.
#include "game/table/TableItem.h"

class BigCashIconItem : public TableItem {
    ENGINE_COMPONENT(BigCashIconItem)
public:
    int Type = 1;
    BigCashIconItem() { itemType = TableItemType::Chip; }

    int getStatisticsID() const override { return 10003; }
    void Start() override;
    void OnTriggerEnter(const engine::TriggerContact& other) override;

    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;

protected:
    void WriteOwnFields(nlohmann::ordered_json& out) const override;
    void OnItemCollision(const engine::Collision& collision) override;
};
