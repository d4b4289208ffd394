/*
 * Builds one row from JSON by reading its columns through a TableRow and then checking the table's
 * own rules; the row is returned only if no step failed, otherwise the first error goes out
 * through the error parameter.
 */
#include "game/config/MultiplicityRewardCommon_Record.h"

#include "game/config/TableRow.h"
#include "game/core/Reward.h"

std::optional<MultiplicityRewardCommon_Record> MultiplicityRewardCommon_Record::Parse(const nlohmann::json& json,
                                                                                      std::string& error) {
    TableRow row(json);
    MultiplicityRewardCommon_Record r;
    row.String("Name", r.mName);
    row.IntList("RandomRate", r.mRandomRate);
    row.IntList("RandomWeight", r.mRandomWeight);
    if (row.ok() && !RewardFromName(r.mName)) row.Fail("Name is no reward: " + r.mName);
    // The strip fills its cells from exactly five multipliers.
    if (row.ok() && r.mRandomRate.size() != kRateCount) row.Fail("RandomRate must hold 5 multipliers");
    // The loop below indexes both lists with the same i, so unequal lengths must fail before it.
    if (row.ok() && r.mRandomWeight.size() != r.mRandomRate.size()) row.Fail("RandomWeight differs in length from RandomRate");
    for (size_t i = 0; row.ok() && i < r.mRandomRate.size(); ++i) {
        if (r.mRandomRate[i] < 1) row.Fail("a multiplier is below 1");
        else if (r.mRandomWeight[i] < 0) row.Fail("a weight is negative");
    }
    if (!row.ok()) {
        error = row.error();
        return std::nullopt;
    }
    return r;
}
