#pragma once
// A cash bubble: opens the cash-bubble popup at the collector; it always faces the main camera.
#include "game/table/TableItem.h"

class CircleMoneyItem : public TableItem {
    ENGINE_COMPONENT(CircleMoneyItem)
public:
    static constexpr float kScale = 0.5f;
    int moneyValue = 1000;  // cents; not what the bubble pays
    CircleMoneyItem() { itemType = TableItemType::CircleMoney; }

    int getStatisticsID() const override { return 10001; }
    void Start() override;
    void Update() override;
    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;

protected:
    void WriteOwnFields(nlohmann::ordered_json& out) const override;
};
