#pragma once
// Lucky cash (only comes back from older saved tables): counts a spin when it starts.
#include "game/table/TableItem.h"

class LuckCash : public TableItem {
    ENGINE_COMPONENT(LuckCash)
public:
    float upForce = 0.0f;
    float forwardForce = 0.0f;
    engine::ObjectRef effectObj;
    LuckCash() { itemType = TableItemType::LuckCash; }

    int getStatisticsID() const override { return 10015; }
    void Start() override;

    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;

protected:
    void WriteOwnFields(nlohmann::ordered_json& out) const override;
};
