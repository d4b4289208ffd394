/*
 * Declares a half-size table item whose type is set on construction and again in Start, with two
 * forces that stay zero until they are loaded or set.
 */
#pragma once
// A three-box: opens the three-box chest at the collector.
#include "game/table/TableItem.h"

class ThreeBox : public TableItem {
    ENGINE_COMPONENT(ThreeBox)
public:
    static constexpr float kScale = 0.5f;
    float upForce = 0.0f;
    float forwardForce = 0.0f;
    ThreeBox() { itemType = TableItemType::ThreeBox; }

    int getStatisticsID() const override { return 10015; }
    void Start() override;

    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;

protected:
    void WriteOwnFields(nlohmann::ordered_json& out) const override;
};
