// The text keys and the shipped English texts.
#include "tables_world.h"

#include "game/config/CompositeFormat.h"

#include "engine/core/Log.h"

#include <charconv>
#include <map>

TEST(LanguageKeys, AreNumberedInTheirOrder) {
    // The keys of the game's texts are 0 .. 337; the texts of our own panels follow them.
    EXPECT_EQ(kLanguageEnumCount, 348);
    const std::pair<LanguageEnum, int> fixed[] = {
        {LanguageEnum::Money_Multiple, 0}, {LanguageEnum::Money_Symbol, 1}, {LanguageEnum::CASH_OUT, 12},
        {LanguageEnum::NewRedeem_Page_Text11, 97}, {LanguageEnum::Slot_Note_10001, 176},
        {LanguageEnum::exit_tips, 307}, {LanguageEnum::gdpr_btn_text, 337},
        {LanguageEnum::Loading_Slogan, 338},
    };
    for (const auto& [key, value] : fixed) EXPECT_EQ(static_cast<int>(key), value) << LanguageEnumName(key);
    for (int i = 0; i < kLanguageEnumCount; ++i) {
        const auto key = static_cast<LanguageEnum>(i);
        const auto back = LanguageEnumFromName(LanguageEnumName(key));
        ASSERT_TRUE(back) << i;
        EXPECT_EQ(*back, key) << "names are unique: " << LanguageEnumName(key);
    }
    EXPECT_FALSE(LanguageEnumFromName("claim"));
    EXPECT_EQ(LanguageEnumName(LanguageEnum::LanguageEnumCount), "");
}

class LanguageEnglish : public TablesWorld {
protected:
    void SetUp() override {
        TablesWorld::SetUp();
        engine::LogCapture logs;
        LanguageManager::Instance().Init(LanguageTypeEnum::English);
        for (const auto& line : logs.Lines()) ADD_FAILURE() << "loading English logged: " << line;
    }
};

TEST_F(LanguageEnglish, HasATextForEveryKeyInKeyOrder) {
    const auto& language = LanguageManager::Instance().CurLanguage();
    EXPECT_EQ(language.languageTypeName, "English");
    ASSERT_EQ(language.allValue.size(), static_cast<size_t>(kLanguageEnumCount));
    for (int i = 0; i < kLanguageEnumCount; ++i) {
        const auto& v = language.allValue[static_cast<size_t>(i)];
        EXPECT_EQ(static_cast<int>(v.languageEnum), i) << v.languageEnumName;
        EXPECT_FALSE(v.value.empty()) << v.languageEnumName;
    }
}

// Keys filled by their callers, with the number of values they pass; every other key is shown
// as it is, so a placeholder there would reach the screen as "{0}".
TEST_F(LanguageEnglish, PlaceholdersMatchWhatTheCallersPass) {
    const std::map<std::string, int> filled = {
        {"Money_Symbol", 1},          // the currency format of amounts
        {"CashFragment", 1},          // the cash card's amount
        {"Main_NextCard", 1},         // seconds to the next token
        {"GetMoney_Window_Text3", 1}, // the new-player cash target
        {"More_Claim", 1},            // "X2~X5", "X2"
        {"CrazyTime_Tip", 1},         // the Virur Oruz time
        {"pre_co_title", 1},          // the largest payout
        {"co_wait_des1", 1},          // the requested amount
        {"account_format_tips", 1},   // the longest account
    };
    const auto& manager = LanguageManager::Instance();
    for (int i = 0; i < kLanguageEnumCount; ++i) {
        const std::string name(LanguageEnumName(static_cast<LanguageEnum>(i)));
        const std::string text = manager.GetString(name);
        const auto it = filled.find(name);
        EXPECT_EQ(CompositeFormat::ArgumentCount(text), it == filled.end() ? 0 : it->second) << name << ": " << text;
    }
}

TEST_F(LanguageEnglish, MoneyFallbacksReadAsTheAmountFormatsDo) {
    const auto& manager = LanguageManager::Instance();
    int multiple = 0;
    const std::string text = manager.GetString(LanguageEnum::Money_Multiple);
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), multiple);
    EXPECT_TRUE(ec == std::errc() && p == text.data() + text.size()) << text;
    EXPECT_GE(multiple, 1);
    EXPECT_EQ(manager.GetString(LanguageEnum::Money_Symbol, {"12.34"}), "$12.34");
    EXPECT_EQ(manager.GetString(LanguageEnum::More_Claim, {"X2~X5"}), "CLAIM X2~X5");
}
