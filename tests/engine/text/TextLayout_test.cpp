/*
 * Lays out short strings and checks the resulting lines and quads: where text wraps, how it sits
 * in its box, which size best fit picks, and how tags, outlines and shadows reach the quads.
 * Expected positions are mostly built from widths measured by an earlier layout, so they don't
 * depend on exact font metrics. Later tests follow quads back into the atlas bitmap through their
 * UVs. Character indices count the plain text, without its tags, and are what ties lines, quads
 * and the typewriter limit together.
 */
#include "TextFixture.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace engine::testing {
namespace {

// Keeps the order of the quads, so entry i of one layer can be compared with entry i of another.
std::vector<GlyphQuad> Layer(const TextLayoutResult& r, QuadLayer layer) {
    std::vector<GlyphQuad> out;
    for (const GlyphQuad& q : r.quads) {
        if (q.layer == layer) out.push_back(q);
    }
    return out;
}

// Coverage under a quad's UVs.
int Ink(const GlyphAtlas& atlas, const GlyphQuad& q) {
    // Rounds instead of truncating, because a UV times the atlas size can land just below a whole
    // texel. The size is the atlas's current one, so the quad's UVs must have been made for that
    // size.
    const auto px = [](float uv, int size) { return static_cast<int>(std::lround(uv * static_cast<float>(size))); };
    int ink = 0;
    for (int y = px(q.v0, atlas.Height()); y < px(q.v1, atlas.Height()); ++y) {
        for (int x = px(q.u0, atlas.Width()); x < px(q.u1, atlas.Width()); ++x) {
            ink += atlas.Pixels()[static_cast<size_t>(y * atlas.Width() + x)];
        }
    }
    return ink;
}

// ---------------------------------------------------------------------------------------------
// Wrapping

TEST_F(TextLayoutTest, WrapsAtSpacesAccordingToTheWidth) {
    const float w = Lay("coin").width;
    // Two words and one space, less the two words, leaves the width of the space.
    const float s = Lay("coin coin").width - 2 * w;
    ASSERT_GT(w, 0);
    ASSERT_GT(s, 0);
    struct Case {
        float width;
        size_t lines;
        bool fits;
    };
    // The whole text is 4w + 3s wide. One pixel less gives lines of three words and one; 2w + s
    // gives two and two; one pixel below that leaves a word per line. At w - 2 each word is cut in
    // two, hence 8 lines and fits false.
    const Case cases[] = {
        {0, 1, true},                    // unbounded
        {4 * w + 3 * s + 1, 1, true},
        {4 * w + 3 * s - 1, 2, true},    // the last word moves down
        {3 * w + 2 * s, 2, true},
        {2 * w + s, 2, true},
        {2 * w + s - 1, 4, true},
        {w, 4, true},
        {w - 2, 8, false},               // no word fits: cut between letters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const TextLayoutResult r = Lay("coin coin coin coin", c.width);
        EXPECT_EQ(r.lines.size(), c.lines);
        EXPECT_EQ(r.fits, c.fits);
        if (c.fits) {
            // Whole words only, and a line's width never counts the space it ends with.
            for (const TextLine& line : r.lines) {
                // A word and its space take five characters, so whole words start at 0, 5, 10 and
                // 15.
                EXPECT_EQ(line.firstChar % 5, 0);
                EXPECT_LE(line.width, (c.width > 0 ? c.width : 1e9f) + 0.5f);
            }
        }
    }
}

TEST_F(TextLayoutTest, CjkWrapsBetweenCharactersButKeepsPunctuationWithItsNeighbour) {
    TextLayoutDef def;
    def.language = "zh-Hant";
    def.text = "金";
    // One character's width serves as the unit for the boxes below. Their fractional part keeps
    // rounding from deciding a break.
    const float em = layout.Layout(def).width;
    ASSERT_GT(em, 0);
    struct Case {
        const char* text;
        float widthInChars;
        std::vector<int> lineStarts;
    };
    // In the second row four characters fit, but breaking there would put 。 first, so the break
    // moves back to 3. In the third, 「 would fit at the end of line one but goes down to start the
    // next at 2; then 」 may not start a line, so 幣 at 4 goes down with it.
    const Case cases[] = {
        {"金幣金幣金幣", 2.5f, {0, 2, 4}},
        {"金幣金幣。", 4.2f, {0, 3}},            // 。 never starts a line: 幣 comes down with it
        {"金幣「金幣」", 3.2f, {0, 2, 4}},       // 「 never ends one
        {"領取 100 金幣", 2.5f, {0, 3, 7}},      // a number between CJK breaks at its spaces
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        def.text = c.text;
        def.width = em * c.widthInChars;
        const TextLayoutResult r = layout.Layout(def);
        std::vector<int> starts;
        for (const TextLine& line : r.lines) starts.push_back(line.firstChar);
        EXPECT_EQ(starts, c.lineStarts);
        EXPECT_TRUE(r.fits);
    }
}

TEST_F(TextLayoutTest, KoreanWrapsAtItsSpaces) {
    TextLayoutDef def;
    def.language = "ko";
    def.text = "떨어뜨리세요";
    const float word = layout.Layout(def).width;
    def.text = "동전을 떨어뜨리세요";
    // Wide enough for the longer word alone but not for both. The first line still has room for
    // more syllables, so a break inside the word would show as a start other than 4.
    def.width = word + 4;
    const TextLayoutResult r = layout.Layout(def);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[1].firstChar, 4);
    EXPECT_TRUE(r.fits);
}

TEST_F(TextLayoutTest, NewlinesBreakAndEmptyLinesKeepTheirHeight) {
    const TextLayoutResult r = Lay("Tap\n\nWin\n");
    ASSERT_EQ(r.lines.size(), 4u);
    EXPECT_EQ(r.lines[1].firstChar, 4);
    EXPECT_EQ(r.lines[1].endChar, 4);
    EXPECT_EQ(r.lines[2].firstChar, 5);
    const float pitch = r.lines[1].baseline - r.lines[0].baseline;
    EXPECT_GT(pitch, 32 * 1.1f);
    EXPECT_NEAR(r.lines[2].baseline - r.lines[1].baseline, pitch, 0.01f);
    EXPECT_NEAR(r.lines[3].baseline - r.lines[2].baseline, pitch, 0.01f);
    EXPECT_EQ(r.characterCount, 9);

    TextLayoutDef def;
    def.text = "Tap\nWin";
    def.lineSpacing = 2.0f;
    const TextLayoutResult doubled = layout.Layout(def);
    // The pitch measured above at the default spacing is the unit that lineSpacing multiplies.
    EXPECT_NEAR(doubled.lines[1].baseline - doubled.lines[0].baseline, 2 * pitch, 0.01f);
}

// ---------------------------------------------------------------------------------------------
// Alignment and best fit

TEST_F(TextLayoutTest, AlignsLinesInTheBox) {
    const float boxW = 400, boxH = 200;
    // Measured once, top-aligned, to supply the ink width and block height from which the other
    // positions are worked out.
    const TextLayoutResult top = Lay("Coins", boxW, boxH);
    const float ink = top.lines[0].width;
    const float h = top.height;
    struct Case {
        HAlign h;
        VAlign v;
        float x;
        float down;  // baseline below the top-aligned one
    };
    // The free space is the box less the text: centring puts half of it before the text, right or
    // bottom alignment all of it.
    const Case cases[] = {
        {HAlign::Left, VAlign::Top, 0, 0},
        {HAlign::Center, VAlign::Middle, (boxW - ink) / 2, (boxH - h) / 2},
        {HAlign::Right, VAlign::Bottom, boxW - ink, boxH - h},
    };
    for (const Case& c : cases) {
        TextLayoutDef def;
        def.text = "Coins";
        def.width = boxW;
        def.height = boxH;
        def.hAlign = c.h;
        def.vAlign = c.v;
        const TextLayoutResult r = layout.Layout(def);
        SCOPED_TRACE(static_cast<int>(c.h));
        EXPECT_NEAR(r.lines[0].x, c.x, 0.01f);
        EXPECT_NEAR(r.lines[0].baseline - top.lines[0].baseline, c.down, 0.01f);
        // The ink follows the line: its quads start at the line's left and end near its right.
        float minX = 1e9f, maxX = -1e9f;
        for (const GlyphQuad& q : r.quads) {
            minX = std::min(minX, q.x0);
            maxX = std::max(maxX, q.x1);
            EXPECT_LE(q.y1, r.lines[0].baseline + 1);  // "Coins" has no descender
        }
        // Glyphs have small gaps at their sides, so ink only comes near the line's edges; hence
        // the 4 pixels.
        EXPECT_NEAR(minX, c.x, 4);
        EXPECT_NEAR(maxX, c.x + ink, 4);
    }
    // Top-aligned, the first line's ink starts inside the box.
    for (const GlyphQuad& q : top.quads) EXPECT_GE(q.y0, 0);
}

TEST_F(TextLayoutTest, CentredLinesAreCentredEachOnItsOwn) {
    TextLayoutDef def;
    def.text = "Win\nbig cash prizes";
    def.width = 500;
    def.hAlign = HAlign::Center;
    const TextLayoutResult r = layout.Layout(def);
    ASSERT_EQ(r.lines.size(), 2u);
    // Half of the 500 wide box is 250, and every line's own middle must be there, whatever its
    // length.
    for (const TextLine& line : r.lines) EXPECT_NEAR(line.x + line.width / 2, 250, 0.01f);
    EXPECT_GT(r.lines[0].x, r.lines[1].x);
}

TEST_F(TextLayoutTest, BestFitTakesTheLargestSizeThatFits) {
    TextLayoutDef def;
    def.text = "Tap to drop coins and win big cash prizes every single day!";
    def.width = 300;
    def.height = 100;
    def.bestFit = true;
    def.minSize = 10;
    def.maxSize = 72;
    const TextLayoutResult fitted = layout.Layout(def);
    EXPECT_TRUE(fitted.fits);
    // Strictly between the bounds, so the result comes from the search and not from a limit.
    EXPECT_LT(fitted.fontSize, 72);
    EXPECT_GT(fitted.fontSize, 10);
    EXPECT_LE(fitted.height, 100.5f);

    // One pixel more would not fit.
    TextLayoutDef larger = def;
    larger.bestFit = false;
    larger.fontSize = fitted.fontSize + 1;
    EXPECT_FALSE(layout.Layout(larger).fits);

    def.text = "Win";
    // Short enough to fit at the upper bound, which is then the answer.
    EXPECT_EQ(layout.Layout(def).fontSize, 72);

    def.text = "Impossible";
    def.width = 5;
    def.height = 5;
    const TextLayoutResult squeezed = layout.Layout(def);
    // When even the smallest size is too big, the text is still laid out at that size and fits
    // reports the failure.
    EXPECT_EQ(squeezed.fontSize, 10);
    EXPECT_FALSE(squeezed.fits);
}

TEST_F(TextLayoutTest, BestFitScalesSizeTagsWithTheText) {
    TextLayoutDef def;
    // At 40 the first letter would be 80 high in type size, too much for a box of 60, so the text
    // has to shrink. The percentage follows the shrunken size and the two letters stay about 2 to
    // 1; whole-pixel bitmaps explain the tolerance.
    def.text = "<size=200%>O</size>O";
    def.fontSize = 40;
    def.width = 60;
    def.height = 60;
    def.bestFit = true;
    def.minSize = 8;
    def.maxSize = 40;
    const TextLayoutResult r = layout.Layout(def);
    ASSERT_EQ(r.quads.size(), 2u);
    EXPECT_LT(r.fontSize, 40);
    const float big = r.quads[0].y1 - r.quads[0].y0;
    const float small = r.quads[1].y1 - r.quads[1].y0;
    EXPECT_NEAR(big / small, 2.0f, 0.25f);
}

// ---------------------------------------------------------------------------------------------
// Rich text, typewriter, outline

TEST_F(TextLayoutTest, ColourTagsColourTheirCharacters) {
    const Color red{1, 0, 0, 1};
    const TextLayoutResult r = Lay("Win <color=#FF0000>100</color> coins");
    EXPECT_EQ(r.characterCount, 13);
    // Thirteen characters less the two spaces, which draw no quad. "100" takes indices 4 to 6.
    ASSERT_EQ(r.quads.size(), 11u);
    for (const GlyphQuad& q : r.quads) {
        const bool inTag = q.charIndex >= 4 && q.charIndex < 7;
        EXPECT_EQ(q.color, inTag ? red : Color::White()) << q.charIndex;
    }
}

TEST_F(TextLayoutTest, SizeAndBoldTagsChangeTheGlyphs) {
    const TextLayoutResult r = Lay("O<size=64>O</size><b>O</b>");
    ASSERT_EQ(r.quads.size(), 3u);
    const auto height = [](const GlyphQuad& q) { return q.y1 - q.y0; };
    EXPECT_NEAR(height(r.quads[1]), 2 * height(r.quads[0]), 2);
    // Bold: another face, so another atlas entry, with heavier strokes.
    EXPECT_NE(r.quads[2].u0, r.quads[0].u0);
    EXPECT_GT(Ink(atlas, r.quads[2]), Ink(atlas, r.quads[0]) * 1.2);
    // Three characters but also three different keys: regular, larger and bold. The count is exact
    // because the fixture gives each test its own atlas.
    EXPECT_EQ(atlas.CachedCount(), 3);
}

TEST_F(TextLayoutTest, MaxVisibleCharactersRevealsThePrefixInPlace) {
    const std::string text = "Tap <color=yellow>to</color> win!";
    const TextLayoutResult full = Lay(text);
    // The plain text "Tap to win!" has 11 characters, so 11 already shows everything and 100 goes
    // past the end without harm.
    for (int visible : {0, 1, 4, 6, 11, 100}) {
        SCOPED_TRACE(visible);
        TextLayoutDef def;
        def.text = text;
        def.maxVisibleCharacters = visible;
        const TextLayoutResult r = layout.Layout(def);
        std::vector<GlyphQuad> expected;
        for (const GlyphQuad& q : full.quads) {
            if (q.charIndex < visible) expected.push_back(q);
        }
        ASSERT_EQ(r.quads.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(r.quads[i].charIndex, expected[i].charIndex);
            // Exact equality is meant: hidden characters still take part in the layout, so text
            // already shown must not move as more appears.
            EXPECT_EQ(r.quads[i].x0, expected[i].x0);
            EXPECT_EQ(r.quads[i].y0, expected[i].y0);
        }
    }
    TextLayoutDef def;
    def.text = text;
    def.maxVisibleCharacters = 4;
    EXPECT_EQ(layout.Layout(def).quads.size(), 3u);  // "Tap": the space draws nothing
}

TEST_F(TextLayoutTest, BrokenTagsShowAsText) {
    const std::string broken = "<color=#GG0000>x <size=abc>y </b>z <i>w";
    const TextLayoutResult r = Lay(broken);
    // The string is plain ASCII, so its byte count equals its character count, and equality means
    // no tag was swallowed.
    EXPECT_EQ(r.characterCount, static_cast<int>(broken.size()));
    for (const GlyphQuad& q : r.quads) EXPECT_EQ(q.color, Color::White());
}

TEST_F(TextLayoutTest, OutlinesAndShadowsDrawUnderTheFill) {
    TextLayoutDef def;
    def.text = "Cash 100";
    def.outlineWidth = 2;
    def.outlineColor = {0, 0, 0, 1};
    def.shadowOffset = {3, 4};
    def.color = {1, 1, 0, 0.5f};
    const TextLayoutResult r = layout.Layout(def);
    const std::vector<GlyphQuad> shadows = Layer(r, QuadLayer::Shadow);
    const std::vector<GlyphQuad> outlines = Layer(r, QuadLayer::Outline);
    const std::vector<GlyphQuad> fills = Layer(r, QuadLayer::Fill);
    // Eight characters less the space. The matching counts asserted next make the shared index in
    // the loop valid.
    ASSERT_EQ(fills.size(), 7u);
    ASSERT_EQ(outlines.size(), fills.size());
    ASSERT_EQ(shadows.size(), fills.size());
    // In drawing order: every shadow, then every outline, then every fill.
    EXPECT_TRUE(std::is_sorted(r.quads.begin(), r.quads.end(),
                               [](const GlyphQuad& a, const GlyphQuad& b) { return a.layer < b.layer; }));
    for (size_t i = 0; i < fills.size(); ++i) {
        EXPECT_EQ(outlines[i].charIndex, fills[i].charIndex);
        EXPECT_LT(outlines[i].x0, fills[i].x0);
        EXPECT_GT(outlines[i].x1, fills[i].x1);
        EXPECT_LT(outlines[i].y0, fills[i].y0);
        // Measured from the outline, not the fill: the shadow has the outline's wider shape, moved
        // by the offset of 3 and 4.
        EXPECT_NEAR(shadows[i].x0 - outlines[i].x0, 3, 1e-4f);
        EXPECT_NEAR(shadows[i].y0 - outlines[i].y0, 4, 1e-4f);
        // The text's alpha fades its outline and shadow with it.
        EXPECT_FLOAT_EQ(outlines[i].color.a, 0.5f);
        // The shadow colour is left at its default, and the text's alpha of 0.5 multiplies its
        // own: 0.5 times 0.5 is 0.25.
        EXPECT_FLOAT_EQ(shadows[i].color.a, 0.25f);
    }
}

// ---------------------------------------------------------------------------------------------
// The quads against the atlas

TEST_F(TextLayoutTest, UvsPointAtTheGlyphsEvenAfterTheAtlasGrewMidLayout) {
    // Starts far too small for this text, so the atlas must grow while quads are being made. UVs
    // are fractions of the atlas size, and any worked out before a growth would point at the wrong
    // texels afterwards.
    GlyphAtlasDef small;
    small.initialSize = 64;
    GlyphAtlas tiny(Fonts(), small);
    TextLayout tinyLayout(Shaper(), tiny);
    TextLayoutDef def;
    def.language = "ja";
    def.text = "タップしてコインを落とそう！大当たりで賞金をゲット。";
    def.width = 300;
    const TextLayoutResult r = tinyLayout.Layout(def);
    // Without a growth the checks below would prove nothing, so the test stops here.
    ASSERT_GT(tiny.Width() * tiny.Height(), 64 * 64);
    ASSERT_GT(r.quads.size(), 20u);
    for (const GlyphQuad& q : r.quads) {
        // Each quad samples exactly its own bitmap at the final atlas size, and that bitmap has ink.
        EXPECT_NEAR((q.u1 - q.u0) * static_cast<float>(tiny.Width()), q.x1 - q.x0, 1e-3f);
        EXPECT_NEAR((q.v1 - q.v0) * static_cast<float>(tiny.Height()), q.y1 - q.y0, 1e-3f);
        EXPECT_GT(Ink(tiny, q), 0) << q.charIndex;
    }
    // The result carries the generation its quads belong to. It changes when the atlas is emptied,
    // not when it grows, so a caller can tell when the UVs have gone stale through a restart.
    EXPECT_EQ(r.atlasGeneration, tiny.Generation());
}

TEST_F(TextLayoutTest, DevanagariClustersCarryTheirFirstCharacter) {
    TextLayoutDef def;
    def.language = "hi";
    def.text = "सिक्के";  // स ि | क ् | क े: clusters at characters 0, 2 and 4
    const TextLayoutResult r = layout.Layout(def);
    std::set<int> indices;
    // A set, because glyphs of one cluster share an index; the vowel signs and the joiner at 1, 3
    // and 5 never appear on their own.
    for (const GlyphQuad& q : r.quads) indices.insert(q.charIndex);
    EXPECT_EQ(indices, (std::set<int>{0, 2, 4}));
    // The first syllable shows whole -- the i-matra drawn before its consonant included.
    def.maxVisibleCharacters = 1;
    const TextLayoutResult first = layout.Layout(def);
    // The consonant and its vowel sign both carry index 0, so a limit of one character lets both
    // through.
    ASSERT_EQ(first.quads.size(), 2u);
    for (const GlyphQuad& q : first.quads) EXPECT_EQ(q.charIndex, 0);
}

TEST_F(TextLayoutTest, NonsenseBoxesLayOutNothing) {
    LogCapture logs;
    TextLayoutDef def;
    def.text = "Tap";
    def.fontSize = 0;
    EXPECT_TRUE(layout.Layout(def).quads.empty());
    def.fontSize = 32;
    def.width = -5;
    EXPECT_TRUE(layout.Layout(def).quads.empty());
    // One message for the zero font size and one for the negative width. A width of 0 is no error
    // but means unbounded.
    EXPECT_EQ(logs.Count("TextLayout"), 2);
    EXPECT_TRUE(Lay("").lines.empty());
}

}  // namespace
}  // namespace engine::testing
