/*
 * Reads a picture row and keeps it only when atlas and sprite name are both filled in.
 */
#include "game/config/Spr_Record.h"

#include "game/config/TableRow.h"

std::optional<Spr_Record> Spr_Record::Parse(const nlohmann::json& json, std::string& error) {
    TableRow row(json);
    Spr_Record r;
    row.Int("Id", r.mId);
    row.String("AtlasName", r.mAtlasName);
    row.String("Name", r.mName);
    // String lets an empty text through, so it is caught here.
    if (row.ok() && (r.mAtlasName.empty() || r.mName.empty())) row.Fail("AtlasName and Name must not be empty");
    if (!row.ok()) {
        error = row.error();
        return std::nullopt;
    }
    return r;
}
