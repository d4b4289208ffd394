#pragma once
// How many of a reward a random draw gives, in bands by what the player already holds, and how
// many fragments make a prize (workbook DrawReward). Keyed by the reward's name.
//
// Entry i of the parallel lists is one band: it applies while the holding is at most
// RandomConditionValue[i] (a negative value always applies); within it, Weight1 : Weight2 chooses
// between the ranges [MinNum1, MaxNum1] and [MinNum2, MaxNum2].
#include "game/core/Reward.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

class DrawRewardBase_Record {
public:
    static constexpr const char* SheetName = "DrawRewardBase";
    using KeyType = std::string;
    static std::optional<DrawRewardBase_Record> Parse(const nlohmann::json& row, std::string& error);
    const KeyType& Key() const { return mName; }

    const std::string& Name() const { return mName; }
    int Need() const { return mNeed; }
    const std::vector<int>& RandomConditionValue() const { return mRandomConditionValue; }
    const std::vector<int>& Weight1() const { return mWeight1; }
    const std::vector<int>& Weight2() const { return mWeight2; }
    const std::vector<int>& MinNum1() const { return mMinNum1; }
    const std::vector<int>& MinNum2() const { return mMinNum2; }
    const std::vector<int>& MaxNum1() const { return mMaxNum1; }
    const std::vector<int>& MaxNum2() const { return mMaxNum2; }

private:
    std::string mName;
    int mNeed = 0;
    std::vector<int> mRandomConditionValue;
    std::vector<int> mWeight1;
    std::vector<int> mWeight2;
    std::vector<int> mMinNum1;
    std::vector<int> mMinNum2;
    std::vector<int> mMaxNum1;
    std::vector<int> mMaxNum2;
};
