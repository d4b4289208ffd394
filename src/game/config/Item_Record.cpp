/*
 * Builds one slot symbol from JSON, giving either a complete record or nullopt with the reason in
 * `error`.
 */
#include "game/config/Item_Record.h"

#include "game/config/TableRow.h"
#include "game/core/RewardId.h"

std::optional<Item_Record> Item_Record::Parse(const nlohmann::json& json, std::string& error) {
    TableRow row(json);
    Item_Record r;
    row.Int("Id", r.mId);
    row.String("Icon", r.mIcon);
    row.String("Combo", r.mCombo);
    // Zero is refused by its own test, whatever IsRewardId says of it.
    if (row.ok() && (r.mId == 0 || !IsRewardId(r.mId))) row.Fail("Id is no reward id: " + std::to_string(r.mId));
    if (row.ok() && r.mIcon.empty()) row.Fail("Icon is empty");
    if (!row.ok()) {
        error = row.error();
        return std::nullopt;
    }
    return r;
}
