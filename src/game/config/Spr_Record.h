#pragma once
// A picture by number (workbook ResMap): the sprite Name in the atlas AtlasName. The rows are
// written by the asset generator at build time.
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

class Spr_Record {
public:
    static constexpr const char* SheetName = "Spr";
    using KeyType = int;
    static std::optional<Spr_Record> Parse(const nlohmann::json& row, std::string& error);
    KeyType Key() const { return mId; }

    int Id() const { return mId; }
    const std::string& AtlasName() const { return mAtlasName; }
    const std::string& Name() const { return mName; }

private:
    int mId = 0;
    std::string mAtlasName;
    std::string mName;
};
