#pragma once
// One kind the giveaways wheel can show (workbook DrawReward), keyed by the reward's name.
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

class Giveaways_Record {
public:
    static constexpr const char* SheetName = "Giveaways";
    using KeyType = std::string;
    static std::optional<Giveaways_Record> Parse(const nlohmann::json& row, std::string& error);
    const KeyType& Key() const { return mName; }

    const std::string& Name() const { return mName; }
    int Weight() const { return mWeight; }
    // Above 0: the slot cannot win while the player holds this many or more.
    int Limit() const { return mLimit; }
    // Always on the wheel.
    bool Lock() const { return mLock; }
    // The amount until the kind was first won; 0 or less: none.
    int FirstRewardNum() const { return mFirstRewardNum; }
    // The amount; 0 or less: drawn from DrawRewardBase.
    int Num() const { return mNum; }

private:
    std::string mName;
    int mWeight = 0;
    int mLimit = 0;
    bool mLock = false;
    int mFirstRewardNum = 0;
    int mNum = 0;
};
