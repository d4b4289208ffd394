#pragma once
// A VIP card: one more VIP card at the collector.
#include "game/table/TableItem.h"

class VipCardItem : public TableItem {
    ENGINE_COMPONENT(VipCardItem)
public:
    static constexpr float kScale = 1.2f;
    VipCardItem() { itemType = TableItemType::CollectCoin; }

    int getStatisticsID() const override { return 10001; }
    void Start() override;

    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;

protected:
    void WriteOwnFields(nlohmann::ordered_json& out) const override;
};
