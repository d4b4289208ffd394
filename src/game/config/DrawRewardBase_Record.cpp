/*
 * Builds one reward's draw bands from a JSON row and returns a record only when the name, the list
 * lengths and each band have passed.
 */
#include "game/config/DrawRewardBase_Record.h"

#include "game/config/TableRow.h"

std::optional<DrawRewardBase_Record> DrawRewardBase_Record::Parse(const nlohmann::json& json, std::string& error) {
    TableRow row(json);
    DrawRewardBase_Record r;
    row.String("Name", r.mName);
    row.Int("Need", r.mNeed);
    row.IntList("RandomConditionValue", r.mRandomConditionValue);
    row.IntList("Weight1", r.mWeight1);
    row.IntList("Weight2", r.mWeight2);
    row.IntList("MinNum1", r.mMinNum1);
    row.IntList("MinNum2", r.mMinNum2);
    row.IntList("MaxNum1", r.mMaxNum1);
    row.IntList("MaxNum2", r.mMaxNum2);
    if (row.ok() && !RewardFromName(r.mName)) row.Fail("Name is no reward: " + r.mName);
    if (row.ok() && r.mNeed < 0) row.Fail("Need must not be negative");
    // The draw indexes every list by band: they must be parallel.
    const size_t bands = r.mRandomConditionValue.size();
    // Three conditions need three entries in each of these six lists.
    for (const auto* list : {&r.mWeight1, &r.mWeight2, &r.mMinNum1, &r.mMinNum2, &r.mMaxNum1, &r.mMaxNum2})
        if (row.ok() && list->size() != bands) row.Fail("the band lists differ in length");
    // Testing row.ok() here keeps the indexing in bounds: after a length mismatch no band is read.
    // It also ends the loop at the first bad band, counted from 0.
    for (size_t i = 0; row.ok() && i < bands; ++i) {
        // Zero weights pass, as does a range of 5 to 5; 6 to 5 fails.
        if (r.mWeight1[i] < 0 || r.mWeight2[i] < 0) row.Fail("band " + std::to_string(i) + " has a negative weight");
        else if (r.mMinNum1[i] > r.mMaxNum1[i] || r.mMinNum2[i] > r.mMaxNum2[i])
            row.Fail("band " + std::to_string(i) + " has a minimum above its maximum");
    }
    if (!row.ok()) {
        error = row.error();
        return std::nullopt;
    }
    return r;
}
