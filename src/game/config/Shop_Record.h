#pragma once
// A table skin and its price (workbook Shop). The player record keeps one entry per row.
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

class Shop_Record {
public:
    static constexpr const char* SheetName = "Shop";
    using KeyType = int;
    static std::optional<Shop_Record> Parse(const nlohmann::json& row, std::string& error);
    KeyType Key() const { return mId; }

    int Id() const { return mId; }
    const std::string& CostType() const { return mCostType; }  // a Reward name
    int CostValue() const { return mCostValue; }

private:
    int mId = 0;
    std::string mCostType;
    int mCostValue = 0;
};
