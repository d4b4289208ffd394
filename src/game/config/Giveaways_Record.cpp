/*
 * Builds one wheel row from JSON and hands back either a complete record or nullopt with the
 * reason in `error`.
 */
#include "game/config/Giveaways_Record.h"

#include "game/config/TableRow.h"
#include "game/core/Reward.h"

std::optional<Giveaways_Record> Giveaways_Record::Parse(const nlohmann::json& json, std::string& error) {
    TableRow row(json);
    Giveaways_Record r;
    row.String("Name", r.mName);
    row.Int("Weight", r.mWeight);
    row.Int("Limit", r.mLimit);
    row.Bool("Lock", r.mLock);
    row.Int("FirstRewardNum", r.mFirstRewardNum);
    row.Int("Num", r.mNum);
    // The rule checks run only while the row has no error, so they never judge a field that failed
    // to read.
    if (row.ok() && !RewardFromName(r.mName)) row.Fail("Name is no reward: " + r.mName);
    if (row.ok() && r.mWeight < 0) row.Fail("Weight must not be negative");
    if (!row.ok()) {
        error = row.error();
        return std::nullopt;
    }
    return r;
}
