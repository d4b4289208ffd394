/*
 * Reads a scratch card result from its JSON row, then checks the kind name, the signs and the cell
 * count; a failed check yields no row and passes its message out through error.
 */
#include "game/config/Scratch_Record.h"

#include "game/config/TableRow.h"
#include "game/core/RewardType.h"

std::optional<Scratch_Record> Scratch_Record::Parse(const nlohmann::json& json, std::string& error) {
    TableRow row(json);
    Scratch_Record r;
    row.Int("Id", r.mId);
    row.String("RewardType", r.mRewardType);
    row.Int("Weight", r.mWeight);
    row.Int("Num", r.mNum);
    row.Int("Count", r.mCount);
    row.IntList("BlackBox", r.mBlackBox);
    // String accepts any text, so the name is looked up here, at load time.
    if (row.ok() && !RewardTypeFromName(r.mRewardType)) row.Fail("RewardType is no table item kind: " + r.mRewardType);
    if (row.ok() && r.mWeight < 0) row.Fail("Weight must not be negative");
    if (row.ok() && r.mNum < 0) row.Fail("Num must not be negative");
    // The card has nine cells; a larger count would ask for more prize symbols than cells.
    if (row.ok() && (r.mCount < 0 || r.mCount > kCells)) row.Fail("Count must be 0 to 9");
    if (!row.ok()) {
        error = row.error();
        return std::nullopt;
    }
    return r;
}
