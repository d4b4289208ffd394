/*
 * Declares a TableItem whose type is set in the constructor, so it holds before Start runs, and
 * set again in Start, whatever was written in between.
 */
#pragma once
// A scratch card: opens the scratch-card game at the collector.
#include "game/table/TableItem.h"

class ScrathCardItem : public TableItem {
    ENGINE_COMPONENT(ScrathCardItem)
public:
    static constexpr float kScale = 1.2f;
    ScrathCardItem() { itemType = TableItemType::ScratchCard; }

    int getStatisticsID() const override { return 10008; }
    void Start() override;

    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;

protected:
    void WriteOwnFields(nlohmann::ordered_json& out) const override;
};
