#pragma once
// One possible result of a scratch card (workbook GamePlay). Id 0 is a card without prize.
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

class Scratch_Record {
public:
    static constexpr const char* SheetName = "Scratch";
    using KeyType = int;
    static constexpr int kCells = 9;
    static std::optional<Scratch_Record> Parse(const nlohmann::json& row, std::string& error);
    KeyType Key() const { return mId; }

    int Id() const { return mId; }
    const std::string& RewardType() const { return mRewardType; }  // a RewardType name
    int Weight() const { return mWeight; }
    int Num() const { return mNum; }      // the prize
    int Count() const { return mCount; }  // cells showing the prize symbol, 0 to 9
    // Play numbers on which this row is dealt without a draw.
    const std::vector<int>& BlackBox() const { return mBlackBox; }

private:
    int mId = 0;
    std::string mRewardType;
    int mWeight = 0;
    int mNum = 0;
    int mCount = 0;
    std::vector<int> mBlackBox;
};
