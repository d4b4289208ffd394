#pragma once
// A slot symbol (workbook GamePlay): the picture of a reward id under "Slots/pics/".
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

class Item_Record {
public:
    static constexpr const char* SheetName = "Item";
    using KeyType = int;
    static std::optional<Item_Record> Parse(const nlohmann::json& row, std::string& error);
    KeyType Key() const { return mId; }

    int Id() const { return mId; }  // a RewardId
    const std::string& Icon() const { return mIcon; }
    const std::string& Combo() const { return mCombo; }

private:
    int mId = 0;
    std::string mIcon;
    std::string mCombo;
};
