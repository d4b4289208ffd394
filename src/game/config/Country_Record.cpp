/*
 * Builds one country from a JSON row; each check asks row.ok() first, so none judges fields after
 * a read or an earlier check has failed.
 */
#include "game/config/Country_Record.h"

#include "game/config/TableRow.h"

std::optional<Country_Record> Country_Record::Parse(const nlohmann::json& json, std::string& error) {
    TableRow row(json);
    Country_Record r;
    row.String("Code", r.mCode);
    row.IntList("CardId", r.mCardId);
    row.String("Symbol", r.mSymbol);
    row.Int("Multiple", r.mMultiple);
    if (row.ok() && r.mCode.empty()) row.Fail("Code is empty");
    // The payout pictures are taken from the first card: a country needs at least one.
    if (row.ok() && r.mCardId.empty()) row.Fail("CardId is empty");
    // Both ends count: ids 1 and 53 pass, while a single 0 or 54 rejects the whole row.
    for (int id : r.mCardId)
        if (row.ok() && (id < 1 || id > kCashMethodCount))
            row.Fail("CardId " + std::to_string(id) + " is no cash payout method (1 to 53)");
    if (row.ok() && r.mSymbol.find("{0}") == std::string::npos) row.Fail("Symbol has no {0}: " + r.mSymbol);
    if (row.ok() && r.mMultiple <= 0) row.Fail("Multiple must be above 0");
    // error is written only here; on success the caller's string stays untouched.
    if (!row.ok()) {
        error = row.error();
        return std::nullopt;
    }
    return r;
}
