/*
 * Turns one JSON row into a cash-out card; read errors gather in the TableRow and are looked at
 * once, at the end.
 */
#include "game/config/CashCashOut_Record.h"

#include "game/config/TableRow.h"

std::optional<CashCashOut_Record> CashCashOut_Record::Parse(const nlohmann::json& json, std::string& error) {
    TableRow row(json);
    CashCashOut_Record r;
    row.Int("CardValue", r.mCardValue);
    row.Int("NeedAdNum", r.mNeedAdNum);
    row.IntList("TaskNeedAd", r.mTaskNeedAd);
    row.IntList("TaskDurTime", r.mTaskDurTime);
    row.Int("FinalNeedGem", r.mFinalNeedGem);
    row.IntList("ReviewDurTime", r.mReviewDurTime);
    row.IntList("ReviewNeedAd", r.mReviewNeedAd);
    // A card of no value would be cashed out by every player at once.
    if (row.ok() && r.mCardValue <= 0) row.Fail("CardValue must be above 0");
    // On failure the half-filled record is dropped and the caller gets the row's error text; on
    // success `error` is left untouched.
    if (!row.ok()) {
        error = row.error();
        return std::nullopt;
    }
    return r;
}
