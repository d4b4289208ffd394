#pragma once
// A cash stack: pays its moneyValue as cash at the collector. Stacks laid in the scene play on the very first run only.
#include "game/table/TableItem.h"

class StackMoneyItem : public TableItem {
    ENGINE_COMPONENT(StackMoneyItem)
public:
    int moneyValue = 1000;  // cents
    bool NeedInitWakeUp = false;
    StackMoneyItem() { itemType = TableItemType::StackMoney; }

    int getStatisticsID() const override { return 10002; }
    void Start() override;

    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;

protected:
    void WriteOwnFields(nlohmann::ordered_json& out) const override;
};
