/*
 * Reads a row's id and price, and rejects it when the cost type is no known reward or the cost is
 * negative.
 */
#include "game/config/Shop_Record.h"

#include "game/config/TableRow.h"
#include "game/core/Reward.h"

std::optional<Shop_Record> Shop_Record::Parse(const nlohmann::json& json, std::string& error) {
    TableRow row(json);
    Shop_Record r;
    row.Int("Id", r.mId);
    row.String("CostType", r.mCostType);
    row.Int("CostValue", r.mCostValue);
    if (row.ok() && !RewardFromName(r.mCostType)) row.Fail("CostType is no reward: " + r.mCostType);
    // A cost of 0 passes, -1 does not.
    if (row.ok() && r.mCostValue < 0) row.Fail("CostValue must not be negative");
    if (!row.ok()) {
        error = row.error();
        return std::nullopt;
    }
    return r;
}
