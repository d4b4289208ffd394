#pragma once
// A gift card (only comes back from older saved tables): gift-card points at the collector.
#include "game/table/TableItem.h"

class AmazCard : public TableItem {
    ENGINE_COMPONENT(AmazCard)
public:
    float upForce = 0.0f;
    float forwardForce = 0.0f;
    engine::ObjectRef effectObj;
    AmazCard() { itemType = TableItemType::AmazeCard; }

    int getStatisticsID() const override { return 10009; }
    void Start() override;

    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;

protected:
    void WriteOwnFields(nlohmann::ordered_json& out) const override;
};
