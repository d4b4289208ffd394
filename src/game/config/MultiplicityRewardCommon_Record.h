#pragma once
// The multipliers a video can win on a reward, with their weights (workbook DrawReward), keyed
// by the reward's name. The multiplier strip shows five of them.
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

class MultiplicityRewardCommon_Record {
public:
    static constexpr const char* SheetName = "MultiplicityRewardCommon";
    using KeyType = std::string;
    static constexpr size_t kRateCount = 5;
    static std::optional<MultiplicityRewardCommon_Record> Parse(const nlohmann::json& row, std::string& error);
    const KeyType& Key() const { return mName; }

    const std::string& Name() const { return mName; }
    const std::vector<int>& RandomRate() const { return mRandomRate; }
    const std::vector<int>& RandomWeight() const { return mRandomWeight; }

private:
    std::string mName;
    std::vector<int> mRandomRate;
    std::vector<int> mRandomWeight;
};
