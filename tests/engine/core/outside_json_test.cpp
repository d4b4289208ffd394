// JSON from outside: nesting is measured without parsing, brackets inside strings do not count,
// and a text nested too deep never reaches the parser.
#include "engine/core/OutsideJson.h"

#include <gtest/gtest.h>

namespace {

using engine::OutsideJson::NestingWithin;
using engine::OutsideJson::Parse;

TEST(OutsideJson, NestingIsCountedOutsideStringsOnly) {
    struct Case {
        const char* text;
        int limit;
        bool within;
    };
    const Case cases[] = {
        {"", 0, true},
        {"12", 0, true},
        {"[]", 0, false},
        {"[[{}]]", 3, true},
        {"[[{}]]", 2, false},
        {"[1],[2],[3]", 1, true},                    // side by side, not nested
        {R"(["[[[[", "{{{{"])", 1, true},            // brackets in strings
        {R"(["\"[[[[", "\\"])", 1, true},            // an escaped quote does not end the string
        {R"(["\\", [[]]])", 2, false},               // an escaped backslash does
        {"]]]][[", 2, true},                         // stray closers do not buy depth
        {"[[[", 2, false},                           // cut short still counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NestingWithin(c.text, c.limit), c.within);
    }
}

TEST(OutsideJson, ParseRefusesDeepTextsAndSaysWhy) {
    std::string why;
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_TRUE(Parse(deep, &why).is_discarded());
    EXPECT_EQ(why, "it nests deeper than 64 levels");

    EXPECT_TRUE(Parse("{\"a\":", &why).is_discarded());
    EXPECT_EQ(why, "it is not valid JSON");

    const std::string limit = std::string(64, '[') + std::string(64, ']');
    EXPECT_FALSE(Parse(limit).is_discarded());
    auto ordered = Parse<nlohmann::ordered_json>(R"({"b":1,"a":2})");
    EXPECT_EQ(ordered.begin().key(), "b");
}

}  // namespace
