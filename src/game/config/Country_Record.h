#pragma once
// A country's currency and payout methods (workbook Country), keyed by its upper-case code.
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

class Country_Record {
public:
    static constexpr const char* SheetName = "Country";
    using KeyType = std::string;
    // CardId counts the cash payout methods from 1 (method + 1); there are 53 of them.
    static constexpr int kCashMethodCount = 53;
    static std::optional<Country_Record> Parse(const nlohmann::json& row, std::string& error);
    const KeyType& Key() const { return mCode; }

    const std::string& Code() const { return mCode; }
    // Payout methods offered in the country, most usual first; the first picks its payout pictures.
    const std::vector<int>& CardId() const { return mCardId; }
    // Amount format with one placeholder: "${0}", "{0} €".
    const std::string& Symbol() const { return mSymbol; }
    // Hundredths of the base unit to the local amount.
    int Multiple() const { return mMultiple; }

private:
    std::string mCode;
    std::vector<int> mCardId;
    std::string mSymbol;
    int mMultiple = 1;
};
