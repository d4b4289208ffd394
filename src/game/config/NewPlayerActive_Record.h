#pragma once
// The new-player period (workbook CashOut): it ends at NeedCash cash or after ActiveDur seconds.
// The player record reads the first row only.
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

class NewPlayerActive_Record {
public:
    static constexpr const char* SheetName = "NewPlayerActive";
    using KeyType = int;
    static std::optional<NewPlayerActive_Record> Parse(const nlohmann::json& row, std::string& error);
    KeyType Key() const { return mNeedCash; }

    int NeedCash() const { return mNeedCash; }    // hundredths
    int ActiveDur() const { return mActiveDur; }  // seconds
    int AmazonConditionDay() const { return mAmazonConditionDay; }
    int AmazonConditionAd() const { return mAmazonConditionAd; }

private:
    int mNeedCash = 0;
    int mActiveDur = 0;
    int mAmazonConditionDay = 0;
    int mAmazonConditionAd = 0;
};
