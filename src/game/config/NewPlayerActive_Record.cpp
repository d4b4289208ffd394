/*
 * Reads the four integer columns of a row and accepts it only with a positive NeedCash and a
 * non-negative ActiveDur.
 */
#include "game/config/NewPlayerActive_Record.h"

#include "game/config/TableRow.h"

std::optional<NewPlayerActive_Record> NewPlayerActive_Record::Parse(const nlohmann::json& json, std::string& error) {
    TableRow row(json);
    NewPlayerActive_Record r;
    row.Int("NeedCash", r.mNeedCash);
    row.Int("ActiveDur", r.mActiveDur);
    row.Int("AmazonConditionDay", r.mAmazonConditionDay);
    row.Int("AmazonConditionAd", r.mAmazonConditionAd);
    // NeedCash stays 0 when its column fails to read; row.ok() keeps that from counting as a
    // broken rule.
    if (row.ok() && r.mNeedCash <= 0) row.Fail("NeedCash must be above 0");
    if (row.ok() && r.mActiveDur < 0) row.Fail("ActiveDur must not be negative");
    if (!row.ok()) {
        error = row.error();
        return std::nullopt;
    }
    return r;
}
