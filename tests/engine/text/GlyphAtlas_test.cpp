#include "TextFixture.h"

#include <numeric>

namespace engine::testing {
namespace {

// Glyph keys of real letters and kanji, to fill atlases with.
std::vector<GlyphKey> KeysOf(const std::string& text, int pixelSize, const std::string& language = "en") {
    ShapeDef def;
    def.language = language;
    std::vector<GlyphKey> keys;
    for (const ShapedGlyph& g : Shaper().Shape(text, def)) keys.push_back({g.fontIndex, g.glyphId, pixelSize});
    return keys;
}

int CoverageSum(const GlyphAtlas& atlas, const AtlasGlyph& g) {
    int sum = 0;
    for (int y = g.y; y < g.y + g.height; ++y) {
        for (int x = g.x; x < g.x + g.width; ++x) sum += atlas.Pixels()[static_cast<size_t>(y * atlas.Width() + x)];
    }
    return sum;
}

std::vector<uint8_t> Copy(const GlyphAtlas& atlas, const AtlasGlyph& g) {
    std::vector<uint8_t> out;
    for (int y = g.y; y < g.y + g.height; ++y) {
        for (int x = g.x; x < g.x + g.width; ++x) out.push_back(atlas.Pixels()[static_cast<size_t>(y * atlas.Width() + x)]);
    }
    return out;
}

bool Overlap(const AtlasGlyph& a, const AtlasGlyph& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(GlyphAtlas, ACachedGlyphIsNotRasterisedAgainAndNothingIsUploadedForIt) {
    GlyphAtlas atlas(Fonts());
    const GlyphKey coin = KeysOf("C", 32).front();
    const AtlasGlyph first = atlas.Get(coin);
    ASSERT_GT(first.width, 0);
    ASSERT_GT(first.height, 0);
    EXPECT_GT(CoverageSum(atlas, first), 0);
    EXPECT_EQ(atlas.RasterisedCount(), 1);

    atlas.ClearDirty();
    const AtlasGlyph again = atlas.Get(coin);
    EXPECT_EQ(atlas.RasterisedCount(), 1);
    EXPECT_EQ(again.x, first.x);
    EXPECT_EQ(again.y, first.y);
    EXPECT_FALSE(atlas.Dirty().has_value());

    // A new glyph dirties exactly its own rectangle.
    const AtlasGlyph o = atlas.Get(KeysOf("o", 32).front());
    ASSERT_TRUE(atlas.Dirty().has_value());
    EXPECT_EQ(atlas.Dirty()->x, o.x);
    EXPECT_EQ(atlas.Dirty()->y, o.y);
    EXPECT_EQ(atlas.Dirty()->width, o.width);
    EXPECT_EQ(atlas.Dirty()->height, o.height);
    EXPECT_EQ(atlas.RasterisedCount(), 2);
}

TEST(GlyphAtlas, SizeBoldAndOutlineAreSeparateEntries) {
    GlyphAtlas atlas(Fonts());
    const GlyphKey base = KeysOf("O", 40).front();
    const AtlasGlyph fill = atlas.Get(base);

    GlyphKey bigger = base;
    bigger.pixelSize = 80;
    GlyphKey bold = base;
    bold.bold = true;
    // Noto Sans has a real bold face; the regular face asked for bold is emboldened instead.
    ASSERT_FALSE(Fonts().Face(base.fontIndex).bold);
    GlyphKey outline = base;
    outline.outline = 3;

    const AtlasGlyph big = atlas.Get(bigger);
    const AtlasGlyph heavy = atlas.Get(bold);
    const AtlasGlyph stroked = atlas.Get(outline);
    EXPECT_EQ(atlas.CachedCount(), 4);
    EXPECT_EQ(atlas.RasterisedCount(), 4);
    EXPECT_NEAR(big.height, 2 * fill.height, 2);
    EXPECT_GT(CoverageSum(atlas, heavy), CoverageSum(atlas, fill));
    // The outline is the glyph grown by its radius on every side, sitting over the same origin.
    EXPECT_NEAR(stroked.width, fill.width + 2 * outline.outline, 1);
    EXPECT_NEAR(stroked.height, fill.height + 2 * outline.outline, 1);
    EXPECT_NEAR(stroked.left, fill.left - outline.outline, 1);
    EXPECT_NEAR(stroked.top, fill.top + outline.outline, 1);
    for (const AtlasGlyph* g : {&big, &heavy, &stroked}) EXPECT_FALSE(Overlap(*g, fill));
}

TEST(GlyphAtlas, GrowsWhenFullAndKeepsWhatItHeld) {
    GlyphAtlasDef def;
    def.initialSize = 64;
    def.maxSize = 1024;
    GlyphAtlas atlas(Fonts(), def);
    const std::vector<GlyphKey> keys = KeysOf("點擊投下金幣領取獎勵贏得現大賞", 40, "zh-Hant");  // no repeats
    ASSERT_EQ(keys.size(), 15u);

    const AtlasGlyph first = atlas.Get(keys[0]);
    const std::vector<uint8_t> firstPixels = Copy(atlas, first);
    std::vector<AtlasGlyph> placed{first};
    for (size_t i = 1; i < keys.size(); ++i) placed.push_back(atlas.Get(keys[i]));

    EXPECT_GT(atlas.Width() * atlas.Height(), 64 * 64);
    EXPECT_EQ(atlas.Generation(), 0u);  // grown, not emptied
    // The first glyph kept its place and its pixels through every growth.
    EXPECT_EQ(atlas.Get(keys[0]).x, first.x);
    EXPECT_EQ(Copy(atlas, first), firstPixels);
    EXPECT_EQ(atlas.RasterisedCount(), 15);
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_LE(placed[i].x + placed[i].width, atlas.Width());
        EXPECT_LE(placed[i].y + placed[i].height, atlas.Height());
        for (size_t j = i + 1; j < placed.size(); ++j) EXPECT_FALSE(Overlap(placed[i], placed[j])) << i << " " << j;
    }
    // After a growth the whole texture has to be sent again.
    ASSERT_TRUE(atlas.Dirty().has_value());
    EXPECT_EQ(atlas.Dirty()->width, atlas.Width());
    EXPECT_EQ(atlas.Dirty()->height, atlas.Height());
}

// A screen of labels at many sizes, with outlines: the packed glyphs fill at least half of the
// atlas they grew, rather than each size opening a row across the whole width of its own.
TEST(GlyphAtlas, GlyphsOfManySizesShareTheAtlasTightly) {
    GlyphAtlasDef def;
    def.initialSize = 128;
    GlyphAtlas atlas(Fonts(), def);
    std::vector<AtlasGlyph> placed;
    long packedArea = 0;
    for (int size = 20; size <= 92; size += 6) {
        for (GlyphKey key : KeysOf("Gold 0123456789 Cash", size)) {
            for (int outline : {0, size / 12}) {
                key.outline = outline;
                const AtlasGlyph g = atlas.Get(key);
                if (g.width == 0) continue;
                placed.push_back(g);
                packedArea += static_cast<long>(g.width + def.padding) * (g.height + def.padding);
            }
        }
    }
    ASSERT_EQ(atlas.Generation(), 0u);
    const long atlasArea = static_cast<long>(atlas.Width()) * atlas.Height();
    EXPECT_GE(packedArea * 2, atlasArea) << atlas.Width() << "x" << atlas.Height() << " for " << placed.size();
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_LE(placed[i].x + placed[i].width + def.padding, atlas.Width());
        EXPECT_LE(placed[i].y + placed[i].height + def.padding, atlas.Height());
        for (size_t j = i + 1; j < placed.size(); ++j) ASSERT_FALSE(Overlap(placed[i], placed[j])) << i << " " << j;
    }
}

TEST(GlyphAtlas, AFullAtlasAtItsLargestStartsOverAndSaysSo) {
    GlyphAtlasDef def;
    def.initialSize = 64;
    def.maxSize = 64;
    GlyphAtlas atlas(Fonts(), def);
    const std::vector<GlyphKey> keys = KeysOf("點擊投下金幣領取獎勵", 40, "zh-Hant");
    for (const GlyphKey& k : keys) atlas.Get(k);
    EXPECT_EQ(atlas.Width(), 64);
    EXPECT_GT(atlas.Generation(), 0u);
    EXPECT_LT(atlas.CachedCount(), static_cast<int>(keys.size()));

    // A glyph that can never fit is refused without emptying the atlas.
    const uint32_t generation = atlas.Generation();
    GlyphKey huge = keys[0];
    huge.pixelSize = 200;
    LogCapture logs;
    const AtlasGlyph refused = atlas.Get(huge);
    EXPECT_EQ(refused.width, 0);
    EXPECT_EQ(atlas.Generation(), generation);
    EXPECT_TRUE(logs.Contains("does not fit"));
}

TEST(GlyphAtlas, BadKeysGiveEmptyGlyphs) {
    GlyphAtlas atlas(Fonts());
    LogCapture logs;
    EXPECT_EQ(atlas.Get({-1, 5, 32}).width, 0);
    EXPECT_EQ(atlas.Get({Fonts().FaceCount() + 3, 5, 32}).width, 0);
    EXPECT_EQ(logs.Count("no font"), 2);
    // A space has no ink: nothing is packed for it.
    const AtlasGlyph space = atlas.Get(KeysOf(" ", 32).front());
    EXPECT_EQ(space.width * space.height, 0);
}

}  // namespace
}  // namespace engine::testing
