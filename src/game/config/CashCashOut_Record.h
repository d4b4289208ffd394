#pragma once
// A cash-out card (workbook CashOut): its value and the steps of its request. The cash-out
// flow reads only CardValue and walks the rows by index, smallest card first.
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

class CashCashOut_Record {
public:
    static constexpr const char* SheetName = "CashCashOut";
    using KeyType = int;
    static std::optional<CashCashOut_Record> Parse(const nlohmann::json& row, std::string& error);
    KeyType Key() const { return mCardValue; }

    int CardValue() const { return mCardValue; }  // hundredths of the shown currency unit
    int NeedAdNum() const { return mNeedAdNum; }
    const std::vector<int>& TaskNeedAd() const { return mTaskNeedAd; }
    const std::vector<int>& TaskDurTime() const { return mTaskDurTime; }
    int FinalNeedGem() const { return mFinalNeedGem; }
    const std::vector<int>& ReviewDurTime() const { return mReviewDurTime; }
    const std::vector<int>& ReviewNeedAd() const { return mReviewNeedAd; }

private:
    int mCardValue = 0;
    int mNeedAdNum = 0;
    std::vector<int> mTaskNeedAd;
    std::vector<int> mTaskDurTime;
    int mFinalNeedGem = 0;
    std::vector<int> mReviewDurTime;
    std::vector<int> mReviewNeedAd;
};
