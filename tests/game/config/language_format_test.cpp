// Filling numbered placeholders in texts.
#include "game/config/CompositeFormat.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

struct FormatCase {
    const char* format;
    std::vector<std::string> args;
    const char* expected;
};

}  // namespace

TEST(LanguageFormat, FillsPlaceholders) {
    // A format of zeros sets a minimum width: "5" becomes "05" while "123" stays whole. Letters
    // inside a format are copied, so "{0:00s}" gives "07s". 2.25 lies halfway between two results,
    // and 2.2 is expected.
    const FormatCase cases[] = {
        {"Next card in {0}s", {"3"}, "Next card in 3s"},
        {"{1} then {0}, {1} again", {"a", "b"}, "b then a, b again"},
        {"no placeholder", {"x"}, "no placeholder"},
        {"{0:00}:{1:00}", {"5", "42"}, "05:42"},
        {"{0:00}s", {"123"}, "123s"},
        {"{0:00s}", {"7"}, "07s"},
        {"{0:N0}", {"1234567"}, "1,234,567"},
        {"{0:N2}", {"1234.5"}, "1,234.50"},
        {"{0:F1}", {"2.25"}, "2.2"},
        {"{0:D3}", {"7"}, "007"},
        {"{0:#,##0}", {"9876543"}, "9,876,543"},
        {"{0:00}", {"abc"}, "abc"},  // a text is put in as it is
        {"[{0,5}]", {"ab"}, "[   ab]"},
        {"[{0,-5}]", {"ab"}, "[ab   ]"},
        {"[{0,3}]", {"₹1"}, "[ ₹1]"},  // width counts characters, not bytes
        {"{{0}} is {0}", {"x"}, "{0} is x"},
        {"${0}", {"1,234.56"}, "$1,234.56"},
        {"{0} €", {"5.00"}, "5.00 €"},
    };
    for (const auto& c : cases) {
        auto out = CompositeFormat::TryFormat(c.format, c.args);
        ASSERT_TRUE(out) << c.format;
        EXPECT_EQ(*out, c.expected) << c.format;
    }
}

TEST(LanguageFormat, BrokenFormatIsReportedAndShownUnfilled) {
    // One argument is supplied, so "{1}" is well formed but points past the end of the list.
    for (const char* format : {"{", "{0", "}", "a } b", "{x}", "{1}", "{0,}", "{-1}", "{0:00"}) {
        EXPECT_FALSE(CompositeFormat::TryFormat(format, {"only one"})) << format;
        // Created after the TryFormat call, so the expected log line must come from Format, which
        // also returns the text unchanged.
        engine::LogCapture logs;
        EXPECT_EQ(CompositeFormat::Format(format, {"only one"}), format);
        EXPECT_TRUE(logs.Contains("文本格式错误")) << format;
    }
}

TEST(LanguageFormat, CountsTheArgumentsATextNeeds) {
    // The count is the highest index plus one, not the number of placeholders: "{2:00} {0}" needs
    // 3. In "{{{0}}}" the outer pairs are literal braces around one placeholder. -1 stands for a
    // broken format.
    const std::pair<const char*, int> cases[] = {
        {"plain", 0}, {"{0}", 1}, {"{0} {0}", 1}, {"{2:00} {0}", 3}, {"{{0}}", 0}, {"{{{0}}}", 1}, {"{", -1}, {"}", -1},
    };
    for (const auto& [format, count] : cases) EXPECT_EQ(CompositeFormat::ArgumentCount(format), count) << format;
}
