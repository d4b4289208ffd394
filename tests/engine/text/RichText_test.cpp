/*
 * Checks the parser that turns marked-up text into plain text plus style spans. One group reads
 * single colour values, another follows nested tags through Parse, Plain, StyleAt and Spans, and
 * the last feeds in markup that must survive as ordinary text. Most cases are tables whose rows
 * are traced by name, so a failure names its input.
 */
#include "engine/text/RichText.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Style outside every tag. Its size of 40 is also what the percentage sizes below are worked out
// from.
const TextStyle kBase{Color::White(), 40.0f, false};

TEST(RichText, ColourValues) {
    struct Case {
        const char* value;
        std::optional<Color> color;
    };
    // Short forms double each digit, so the last 8 of "#0F08" is hex 88, or 136 of 255. Names
    // ignore case and quotes are dropped. A wrong digit, five digits, a bare # or a name with
    // extra letters gives no colour.
    const Case cases[] = {
        {"#FF0000", Color(1, 0, 0, 1)},
        {"#00ff0080", Color(0, 1, 0, 128 / 255.0f)},
        {"#F00", Color(1, 0, 0, 1)},
        {"#0F08", Color(0, 1, 0, 136 / 255.0f)},
        {"red", Color(1, 0, 0, 1)},
        {"Yellow", Color(1, 1, 0, 1)},
        {"\"#000000\"", Color(0, 0, 0, 1)},
        {"#GG0000", std::nullopt},
        {"#12345", std::nullopt},
        {"#", std::nullopt},
        {"reddish", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::optional<Color> color = RichText::ParseColor(c.value);
        // Has to be an ASSERT: it leaves the test on a mismatch, so the reads of c.color below
        // never touch an empty optional.
        ASSERT_EQ(color.has_value(), c.color.has_value());
        if (!color) continue;
        EXPECT_NEAR(color->r, c.color->r, 1e-6f);
        EXPECT_NEAR(color->g, c.color->g, 1e-6f);
        EXPECT_NEAR(color->b, c.color->b, 1e-6f);
        EXPECT_NEAR(color->a, c.color->a, 1e-6f);
    }
}

TEST(RichText, TagsNestAndEachKindClosesItsOwn) {
    const RichText rich = RichText::Parse("a<color=red>b<color=#00FF00>c</color>d<b>e<size=20>f</color>g</b>h", kBase);
    EXPECT_EQ(rich.Plain(), "abcdefgh");
    struct Expect {
        char c;
        Color color;
        float size;
        bool bold;
    };
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, white = Color::White();
    // The </color> after f closes red although bold and size were opened later, so g is white but
    // still bold at 20. The </b> then leaves h at 20, since no </size> ever comes.
    const Expect expected[] = {
        {'a', white, 40, false}, {'b', red, 40, false},  {'c', green, 40, false}, {'d', red, 40, false},
        {'e', red, 40, true},    {'f', red, 20, true},   {'g', white, 20, true},  {'h', white, 20, false},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.c);
        // Each letter occurs once in the plain text, so find gives its exact index.
        const TextStyle& style = rich.StyleAt(rich.Plain().find(e.c));
        EXPECT_EQ(style.color, e.color);
        EXPECT_EQ(style.size, e.size);
        EXPECT_EQ(style.bold, e.bold);
    }
    // Spans cover the plain text in order, and equal neighbours are one span.
    size_t at = 0;
    for (const StyledSpan& span : rich.Spans()) {
        EXPECT_EQ(span.begin, at);
        at = span.end;
    }
    EXPECT_EQ(at, rich.Plain().size());
    EXPECT_EQ(rich.Spans().size(), 8u);
    // The empty bold pair covers no character and white equals the base colour, so x, y and z
    // share one style and one span.
    EXPECT_EQ(RichText::Parse("x<b></b>y<color=white>z</color>", kBase).Spans().size(), 1u);
}

TEST(RichText, SizesInPixelsOrPercent) {
    // 150% of 40 is 60, while a bare number is the size itself. The quoted 12.5 is never closed
    // and runs to the end.
    const RichText rich = RichText::Parse("<size=150%>a</size><size=24>b</size><size='12.5'>c", kBase);
    EXPECT_EQ(rich.Plain(), "abc");
    EXPECT_FLOAT_EQ(rich.StyleAt(0).size, 60.0f);
    EXPECT_FLOAT_EQ(rich.StyleAt(1).size, 24.0f);
    EXPECT_FLOAT_EQ(rich.StyleAt(2).size, 12.5f);
}

TEST(RichText, WhatIsNotATagStaysText) {
    struct Case {
        const char* source;
        const char* plain;
    };
    // A tag with a bad value, or a closing tag with nothing open, is kept letter for letter.
    const Case cases[] = {
        {"<color=#GG0000>x", "<color=#GG0000>x"},
        {"</b>x", "</b>x"},
        {"</color>x", "</color>x"},
        {"<i>x</i>", "<i>x</i>"},
        {"<size=abc>x", "<size=abc>x"},
        {"<size=0>x", "<size=0>x"},
        {"<size=-4>x", "<size=-4>x"},
        {"<size=99999>x", "<size=99999>x"},
        {"<b=1>x", "<b=1>x"},
        {"<color=red", "<color=red"},
        {"a < b > c", "a < b > c"},
        {"<<b>x</b>", "<x"},
        {"<b>x</b></b>", "x</b>"},
        {"<color=red>open to the end", "open to the end"},
        {"tab\there\r\n", "tab here\n"},
        {"bad \xFF byte <b>ok</b>", "bad \xFF byte ok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(RichText::Parse(c.source, kBase).Plain(), c.plain);
    }
    // With tags off every bracket is text.
    EXPECT_EQ(RichText::Parse("<b>x</b>", kBase, false).Plain(), "<b>x</b>");
    // With tags off the x sits at index 3, behind the three characters of "<b>".
    EXPECT_FALSE(RichText::Parse("<b>x</b>", kBase, false).StyleAt(3).bold);
}

}  // namespace
}  // namespace engine
