/*
 * Pins down the small helpers behind the panels: money, token and number texts, enum names,
 * shuffling, child lookup, button clicks and the delayed close button. The text helpers are
 * checked against tables of input and exact output, since a player sees these strings. Where a
 * helper should report bad input, a log capture is opened first and its lines are counted after
 * the calls. The country formats come from a table loaded in the test, and the timed case drives
 * the clock by hand: a frame begins, then the tweens update.
 */
#include "game/core/CoreWorld.h"

#include "game/ui/ExtendsUtil.h"
#include "game/ui/AudioManager.h"

#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace {

class ExtendsUtilTest : public CoreWorld {};

// Exists so that Find has a component type to look for which sits on one known object and nowhere
// else in the tree.
struct Marker : engine::Component {
    ENGINE_COMPONENT(Marker)
};

TEST_F(ExtendsUtilTest, CashAmountTexts) {
    struct Case {
        int cash;
        int multiple;
        bool withoutDecimal;
        const char* text;
    };
    // The shown amount is cash times multiple, over 100: 1234 x 2 = 2468 gives "24.68". With a
    // multiple of 100 or more these rows carry no decimals, so 5 x 100 gives "5" and zero is "0",
    // not "0.00". Dropping decimals cuts and does not round: 123456 becomes "1,234" and 42 becomes
    // "0". The rupiah row reaches 200000 x 15000 = 3,000,000,000 before the division, so the
    // product needs 64 bits.
    const Case cases[] = {
        {5, 1, false, "0.05"},
        {5, 1, true, "0"},
        {5, 100, false, "5"},
        {0, 100, false, "0"},
        {0, 1, false, "0.00"},
        {42, 1, false, "0.42"},
        {42, 1, true, "0"},
        {100, 1, false, "1.00"},
        {123, 1, false, "1.23"},
        {123456, 1, false, "1,234.56"},
        {123456, 1, true, "1,234"},
        {99999, 1, false, "999.99"},
        {1234, 100, false, "1,234"},
        {1234, 2, false, "24.68"},
        {123456789, 1, false, "1,234,567.89"},
        {-5, 1, false, "-0.05"},
        {-123456, 1, false, "-1,234.56"},
        {200000, 15000, false, "30,000,000"},            // $2,000 in rupiah: beyond 32 bits
        {900000000, 24000, false, "216,000,000,000"},    // the cash cap in dong
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtendsUtil::GetShowCashString(c.cash, c.multiple, c.withoutDecimal), c.text)
            << c.cash << " x" << c.multiple << (c.withoutDecimal ? " without decimals" : "");
}

TEST_F(ExtendsUtilTest, TokenTextsGroupThousands) {
    // The lowest int is written as a subtraction because 2147483648 does not fit an int literal.
    // It has no positive counterpart in 32 bits, so a helper that negates the int before grouping
    // fails on this row.
    const std::pair<int, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-1234, "-1,234"},
        {2147483647, "2,147,483,647"}, {-2147483647 - 1, "-2,147,483,648"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(ExtendsUtil::GetTokenShowString(n), text);
}

TEST_F(ExtendsUtilTest, CashShowUsesTheCountrysFormatAndMultiple) {
    TableStore::LoadFromText<Country_Record>(
        R"([{"Code": "US", "CardId": [1, 51], "Symbol": "${0}", "Multiple": 1},
            {"Code": "JP", "CardId": [2], "Symbol": "{0}円", "Multiple": 100}])",
        "test");
    // The code picks the row for the calls that follow. The same cash unit then reads differently:
    // 123456 in the US is $1,234.56, while 1234 in JP is 1234 x 100 / 100 = 1,234 with the sign
    // after it.
    LanguageManager::Instance().SetCountryCode("US");
    EXPECT_EQ(ExtendsUtil::CashShow(123456, false), "$1,234.56");
    EXPECT_EQ(ExtendsUtil::AmazonShow(20000, true), "$200");
    LanguageManager::Instance().SetCountryCode("JP");
    EXPECT_EQ(ExtendsUtil::CurCashMultiple(), 100);
    EXPECT_EQ(ExtendsUtil::CashShow(1234, false), "1,234円");
}

TEST_F(ExtendsUtilTest, DoublesAsInvariantTextWithoutExponent) {
    // The texts hold at most 15 significant digits: 0.1 + 0.2, stored as slightly more than 0.3,
    // must read "0.3", and a third ends after fifteen 3s. The rows 1e20 and 1.5e-7 are where
    // common number formatting changes to an exponent.
    const std::pair<double, const char*> cases[] = {
        {0.0, "0"},          {0.1 + 0.2, "0.3"},     {1234.5, "1234.5"},
        {-2.5, "-2.5"},      {1e20, "100000000000000000000"}, {1.5e-7, "0.00000015"},
        {0.000123456789, "0.000123456789"}, {42.0, "42"}, {1.0 / 3.0, "0.333333333333333"},
    };
    for (const auto& [d, text] : cases) {
        // Parsing is compared with the value of the text, not with d, because the 15 digits do not
        // always lead back to the same double.
        EXPECT_EQ(ExtendsUtil::DoubleToString(d), text);
        EXPECT_DOUBLE_EQ(ExtendsUtil::StringToDouble(text), std::stod(text));
    }
    EXPECT_DOUBLE_EQ(ExtendsUtil::StringToDouble(" 0.25 "), 0.25);
    EXPECT_DOUBLE_EQ(ExtendsUtil::StringToDouble("+3"), 3.0);
    // Opened after the valid parses, so the two lines counted belong to the comma text and the
    // empty one. A decimal comma is refused whole: "1,5" gives 0, neither 1.5 nor 1.
    engine::LogCapture logs;
    EXPECT_EQ(ExtendsUtil::StringToDouble("1,5"), 0.0);
    EXPECT_EQ(ExtendsUtil::StringToDouble(""), 0.0);
    EXPECT_EQ(logs.Count("StringToDouble"), 2);
}

TEST_F(ExtendsUtilTest, EnumsParseFromTheirExactNames) {
    EXPECT_EQ(ExtendsUtil::ToReward("LV_Bag"), Reward::LV_Bag);
    EXPECT_EQ(ExtendsUtil::ToEnumT<Reward>("GameCard"), Reward::GameCard);
    // Case matters, and a number written as text is not taken as an enum value; both give a result
    // that tests false.
    EXPECT_FALSE(ExtendsUtil::ToReward("gold"));
    EXPECT_FALSE(ExtendsUtil::ToReward("3"));
}

TEST_F(ExtendsUtilTest, ShuffleKeepsTheItemsAndRepeatsForASeed) {
    std::vector<int> a(20);
    std::iota(a.begin(), a.end(), 0);
    auto b = a;
    auto c = a;
    // Seed 7 twice must give one order and seed 8 another. Sorting c afterwards shows that a
    // shuffle only moves items and neither loses nor doubles one.
    ExtendsUtil::Shuffle(a, 7);
    ExtendsUtil::Shuffle(b, 7);
    ExtendsUtil::Shuffle(c, 8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    std::sort(c.begin(), c.end());
    std::vector<int> sorted(20);
    std::iota(sorted.begin(), sorted.end(), 0);
    EXPECT_EQ(c, sorted);
    // Without a seed the order cannot be predicted, so a single item is used: it has just one
    // possible order.
    std::vector<int> one{5};
    ExtendsUtil::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});
}

TEST_F(ExtendsUtilTest, FindGivesTheComponentOnAChildAndLogsWhatIsMissing) {
    auto* root = engine::GameObject::Create("Panel");
    auto* claim = engine::GameObject::Create("Claim", engine::GameObject::Create("Main", root));
    auto* marker = claim->AddComponent<Marker>();
    // The path starts below the root, so "Panel" is not part of it. Both a transform and a game
    // object are accepted as the root.
    EXPECT_EQ(ExtendsUtil::Find<Marker>(root->transform(), "Main/Claim"), marker);
    engine::LogCapture logs;
    // Two different misses, one log line each: "Main" exists but carries no Marker, and
    // "Main/Nope" does not exist.
    EXPECT_EQ(ExtendsUtil::Find<Marker>(root, "Main"), nullptr);
    EXPECT_EQ(ExtendsUtil::Find<Marker>(root, "Main/Nope"), nullptr);
    EXPECT_EQ(logs.Count("ExtendsUtil.Find"), 2);
}

TEST_F(ExtendsUtilTest, AClickRunsTheCallThenTheButtonSound) {
    auto* button = engine::GameObject::Create("Claim")->AddComponent<engine::ui::Button>();
    std::vector<std::string> order;
    // The callback notes the last sound at the moment it runs. An empty name there and "button"
    // afterwards prove the order.
    ExtendsUtil::AddClickEvent(button, [&] {
        order.push_back("call, sound so far: \"" + AudioManager::Instance().LastSound() + "\"");
    });
    button->onClick.Invoke();
    EXPECT_EQ(order, std::vector<std::string>{"call, sound so far: \"\""});
    EXPECT_EQ(AudioManager::Instance().LastSound(), "button");
}

TEST_F(ExtendsUtilTest, ACloseButtonComesBackAfterItsDelayInRealTime) {
    auto* button = engine::GameObject::Create("Close")->AddComponent<engine::ui::Button>();
    ExtendsUtil::SetCloseButtonDelay(button, 1.0f);
    EXPECT_FALSE(button->gameObject()->activeSelf());
    engine::Time::timeScale = 0.0f;  // the game is paused: real time still counts
    // Three frames of 0.25 s make 0.75 s, short of the 1 s delay; the fourth frame below reaches
    // it exactly, as quarters add up without rounding.
    for (int i = 0; i < 3; ++i) {
        engine::Time::BeginFrame(0.25f);
        engine::Tweens::Update();
    }
    EXPECT_FALSE(button->gameObject()->activeSelf());
    engine::Time::BeginFrame(0.25f);
    engine::Tweens::Update();
    EXPECT_TRUE(button->gameObject()->activeSelf());

    auto* gone = engine::GameObject::Create("Gone")->AddComponent<engine::ui::Button>();
    ExtendsUtil::SetCloseButtonDelay(gone, 0.5f);
    engine::GameObject::DestroyImmediate(gone->gameObject());
    // A single step of 1 s passes the 0.5 s delay, so the reveal would fall due after its button
    // is deleted.
    engine::Time::BeginFrame(1.0f);
    engine::Tweens::Update();  // the panel went first: nothing to show, no crash
}

}  // namespace
