#include "engine/text/TextRenderer.h"

#include "TextFixture.h"

namespace engine::testing {
namespace {

// Textures keep their texels in memory, so the upload is checked without a GL context.
TEST(TextRenderer, TheTextureFollowsTheAtlasThroughUpdatesAndGrowth) {
    GlyphAtlasDef def;
    def.initialSize = 64;
    GlyphAtlas atlas(Fonts(), def);
    TextLayout layout(Shaper(), atlas);
    TextRenderer renderer(atlas);

    TextLayoutDef text;
    text.text = "Tap";
    layout.Layout(text);
    Texture* first = renderer.Sync();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->format(), TextureFormat::R8);
    EXPECT_EQ(first->pixels(), atlas.Pixels());
    EXPECT_FALSE(atlas.Dirty().has_value());

    // New glyphs in the same atlas: only their rectangle goes up, into the same texture.
    text.text = "Win";
    layout.Layout(text);
    ASSERT_TRUE(atlas.Dirty().has_value());
    EXPECT_LT(atlas.Dirty()->width * atlas.Dirty()->height, atlas.Width() * atlas.Height());
    EXPECT_EQ(renderer.Sync(), first);
    EXPECT_EQ(first->pixels(), atlas.Pixels());
    EXPECT_EQ(renderer.uploads(), 2);

    // Nothing new: nothing sent.
    renderer.Sync();
    EXPECT_EQ(renderer.uploads(), 2);

    // The atlas grows: a texture of the new size with everything in it.
    text.language = "ja";
    text.text = "タップしてコインを落とそう！大当たりで賞金をゲット。";
    layout.Layout(text);
    ASSERT_GT(atlas.Width() * atlas.Height(), 64 * 64);
    Texture* grown = renderer.Sync();
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->width(), atlas.Width());
    EXPECT_EQ(grown->height(), atlas.Height());
    EXPECT_EQ(grown->pixels(), atlas.Pixels());
}

}  // namespace
}  // namespace engine::testing
