#include "TextFixture.h"

#include "engine/text/TextSystem.h"

#include <hb.h>

#include <set>

namespace engine::testing {
namespace {

struct LanguageSample {
    const char* name;
    const char* tag;
    const char* text;
};

// One real sentence of the game's kind in each language it ships.
const LanguageSample kSamples[] = {
    {"English", "en", "Tap to drop coins! Win 1,000 gold & cash prizes."},
    {"French", "fr", "Touchez pour lâcher des pièces ! Déjà gagné ? Œuvre à 5 €."},
    {"German", "de", "Tippe, um Münzen fallen zu lassen! Größere Gewinne für Schöne Spieler."},
    {"Indonesian", "id", "Ketuk untuk menjatuhkan koin! Kumpulkan hadiah uang tunai."},
    {"Japanese", "ja", "タップしてコインを落とそう！大当たりで賞金をゲット。"},
    {"Korean", "ko", "탭하여 동전을 떨어뜨리세요! 큰 상금을 받으세요."},
    {"Portuguese", "pt", "Toque para soltar moedas! Ganhe prêmios em dinheiro, ação e coração."},
    {"Russian", "ru", "Нажмите, чтобы бросить монеты! Ещё больше призов — каждый день."},
    {"Spanish", "es", "¡Toca para soltar monedas! ¿Quieres más? Año tras año, señor."},
    {"ChineseTraditional", "zh-Hant", "點擊投下金幣！領取獎勵，贏得現金大獎。"},
    {"Hindi", "hi", "सिक्के गिराने के लिए टैप करें! क्षमा करें, प्रश्न पूछें और इनाम जीतें।"},
    {"Pilipinas", "fil", "Pindutin para maghulog ng mga barya! Manalo ng malalaking premyo, Señor."},
};

size_t LastCharacterStart(std::string_view text) {
    size_t at = text.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return at;
}

TEST(TextShaper, EveryShippedLanguageShapesWithoutNotdef) {
    for (const LanguageSample& s : kSamples) {
        SCOPED_TRACE(s.name);
        for (bool bold : {false, true}) {
            ShapeDef def;
            def.language = s.tag;
            def.bold = bold;
            const std::vector<ShapedGlyph> glyphs = Shaper().Shape(s.text, def);
            // Zero .notdef must come from shaping the whole sentence, not from shaping nothing.
            ASSERT_GE(glyphs.size(), utf8::CountCodepoints(s.text) / 2);
            EXPECT_EQ(glyphs.back().cluster, LastCharacterStart(s.text));
            EXPECT_EQ(Shaper().CountMissingGlyphs(s.text, s.tag, bold), 0);
        }
    }
}

TEST(TextShaper, MissingGlyphsAreCountedWhenNoFontHasThem) {
    // U+10FFFD is private use at the end of the code space: no system font draws it.
    EXPECT_EQ(Shaper().CountMissingGlyphs("Coins \xF4\x8F\xBF\xBD and \xF4\x8F\xBF\xBD", "en"), 2);
    EXPECT_EQ(Shaper().CountMissingGlyphs("one\n\xF4\x8F\xBF\xBD\ntwo", "en"), 1);
}

TEST(TextShaper, TheStartupCheckNamesTheLanguagesWithoutFonts) {
    std::vector<TextSample> samples;
    for (const LanguageSample& s : kSamples) samples.push_back({s.tag, s.text});
    LogCapture logs;
    EXPECT_EQ(TextSystem::Instance().CheckCoverage(samples), 0);
    EXPECT_FALSE(logs.Contains("have no font"));

    samples.push_back({"xx", "Coins \xF4\x8F\xBF\xBD"});
    EXPECT_EQ(TextSystem::Instance().CheckCoverage(samples), 1);
    EXPECT_EQ(logs.Count("have no font"), 1);
    EXPECT_TRUE(logs.Contains("'xx'"));
}

// A fallback face costs megabytes of tables: a fresh library opens a face only when a text first
// needs a glyph the faces before it lack, and the startup check opens none at all.
TEST(TextShaper, FacesOpenOnlyForTheScriptsATextNeeds) {
    FontLibrary fonts;
    std::vector<TextSample> samples;
    for (const LanguageSample& s : kSamples) samples.push_back({s.tag, s.text});
    int uncovered = 0;
    for (const TextSample& s : samples) uncovered += TextSystem::CountUncovered(fonts, s.text, s.language);
    EXPECT_EQ(uncovered, 0);
    EXPECT_EQ(TextSystem::CountUncovered(fonts, "Coins \xF4\x8F\xBF\xBD", "en"), 1);
    EXPECT_EQ(fonts.FaceCount(), 0);

    const auto families = [&] {
        std::set<std::string> out;
        for (int i = 0; i < fonts.FaceCount(); ++i) out.insert(fonts.Face(i).family);
        return out;
    };
    TextShaper shaper(fonts);
    ShapeDef english;
    for (const ShapedGlyph& g : shaper.Shape(kSamples[0].text, english)) EXPECT_NE(g.glyphId, 0u);
    EXPECT_EQ(families(), std::set<std::string>{"Noto Sans"});

    // A Hindi label opens its own face; a star in it (which only the CJK face has) opens that one.
    ShapeDef hindi;
    hindi.language = "hi";
    shaper.Shape("इनाम", hindi);
    EXPECT_EQ(families(), (std::set<std::string>{"Noto Sans", "Noto Sans Devanagari"}));
    for (const ShapedGlyph& g : shaper.Shape("इनाम ★", hindi)) EXPECT_NE(g.glyphId, 0u);
    EXPECT_EQ(fonts.FaceCount(), 3);
    EXPECT_TRUE(families().count("Noto Sans CJK JP")) << fonts.Face(2).family;
}

TEST(TextShaper, DevanagariConjunctsBecomeFewerGlyphsThanCharacters) {
    struct Case {
        const char* text;
        const char* what;
    };
    const Case cases[] = {
        {"क्ष", "k + virama + ssa"},
        {"प्रश्न", "pra and shna"},
        {"द्वार", "dva"},
        {"सिक्के", "pre-base i-matra and kka"},
    };
    ShapeDef def;
    def.language = "hi";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<ShapedGlyph> glyphs = Shaper().Shape(c.text, def);
        ASSERT_FALSE(glyphs.empty());
        EXPECT_LT(glyphs.size(), utf8::CountCodepoints(c.text));
        for (const ShapedGlyph& g : glyphs) {
            EXPECT_NE(g.glyphId, 0u);
            EXPECT_EQ(FamilyOf(g), "Noto Sans Devanagari");
        }
    }
    // The i-matra is drawn before the consonant it follows in memory: glyph order is visual.
    const std::vector<ShapedGlyph> si = Shaper().Shape("सि", def);
    ASSERT_EQ(si.size(), 2u);
    EXPECT_LT(si[0].x, si[1].x);
}

TEST(TextShaper, HanUsesTheFaceOfTheTextsLanguage) {
    struct Case {
        const char* language;
        const char* family;
    };
    const Case cases[] = {
        {"zh-Hant", "Noto Sans CJK TC"}, {"zh-TW", "Noto Sans CJK TC"}, {"ja", "Noto Sans CJK JP"},
        {"ko", "Noto Sans CJK KR"},     {"zh-Hans", "Noto Sans CJK SC"},
    };
    std::set<uint32_t> glyphsOfBone;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ShapeDef def;
        def.language = c.language;
        const std::vector<ShapedGlyph> glyphs = Shaper().Shape("骨", def);
        ASSERT_EQ(glyphs.size(), 1u);
        EXPECT_EQ(FamilyOf(glyphs[0]), c.family);
        glyphsOfBone.insert(glyphs[0].glyphId);
    }
    // 骨 is drawn differently in Japan, Korea and China: the faces give distinct glyphs.
    EXPECT_GE(glyphsOfBone.size(), 2u);

    // Without a CJK language, kana and hangul still pick their own faces.
    EXPECT_EQ(FamilyOf(Shaper().Shape("コイン", {}).front()), "Noto Sans CJK JP");
    EXPECT_EQ(FamilyOf(Shaper().Shape("동전", {}).front()), "Noto Sans CJK KR");
}

TEST(TextShaper, ItemisationJoinsNeutralCharactersToTheirNeighbours) {
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, hb_script_t>> runs;
    };
    const Case cases[] = {
        {"Hello, мир! 金幣 100", {{"Hello, ", HB_SCRIPT_LATIN}, {"мир! ", HB_SCRIPT_CYRILLIC}, {"金幣 100", HB_SCRIPT_HAN}}},
        {"100 монет", {{"100 монет", HB_SCRIPT_CYRILLIC}}},
        {"«Привет»", {{"«Привет»", HB_SCRIPT_CYRILLIC}}},
        {"1,000!", {{"1,000!", HB_SCRIPT_LATIN}}},
        {"क्षमा 5", {{"क्षमा 5", HB_SCRIPT_DEVANAGARI}}},
        {"e\xCC\x81t\xC3\xA9", {{"e\xCC\x81t\xC3\xA9", HB_SCRIPT_LATIN}}},  // a combining accent stays put
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string_view text = c.text;
        const std::vector<ScriptRun> runs = TextShaper::Itemise(text, 0, text.size());
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(text.substr(runs[i].begin, runs[i].end - runs[i].begin), c.runs[i].first);
            EXPECT_EQ(runs[i].script, static_cast<uint32_t>(c.runs[i].second));
        }
    }
}

TEST(TextShaper, AGlyphMissingInTheRunsFaceComesFromTheNextFaceOfTheChain) {
    const FontFace& devanagari = Fonts().Face(Fonts().FirstFace(Fonts().Chain(HB_SCRIPT_DEVANAGARI, "hi", false)));
    ASSERT_EQ(devanagari.family, "Noto Sans Devanagari");
    // The euro sign and the star are common characters, so they sit in the Devanagari run, whose
    // face lacks both; Noto Sans has the euro, only the CJK face has the star.
    ShapeDef def;
    def.language = "hi";
    const std::string text = "इनाम €5 ★";
    const std::vector<ShapedGlyph> glyphs = Shaper().Shape(text, def);
    std::string euroFamily, starFamily;
    for (const ShapedGlyph& g : glyphs) {
        EXPECT_NE(g.glyphId, 0u);
        if (g.cluster == text.find("€")) euroFamily = FamilyOf(g);
        if (g.cluster == text.find("★")) starFamily = FamilyOf(g);
    }
    EXPECT_EQ(euroFamily, "Noto Sans");
    EXPECT_EQ(starFamily.rfind("Noto Sans CJK", 0), 0u) << starFamily;

    // Pens keep advancing across faces: x never steps back.
    for (size_t i = 1; i < glyphs.size(); ++i) EXPECT_GE(glyphs[i].x + 1e-3f, glyphs[i - 1].x) << i;
}

TEST(TextShaper, BeyondOurFacesFontconfigFindsACoveringFont) {
    const char32_t grin = 0x1F600;
    const int face = Fonts().SystemFallbackFor(grin, false);
    if (face < 0) GTEST_SKIP() << "no font on this system draws U+1F600";
    const std::vector<ShapedGlyph> glyphs = Shaper().Shape("Win \xF0\x9F\x98\x80", {});
    ASSERT_EQ(glyphs.size(), 5u);
    EXPECT_EQ(glyphs.back().fontIndex, face);
    EXPECT_NE(glyphs.back().glyphId, 0u);
}

TEST(TextShaper, PositionsScaleWithPixelSizeAndClustersIndexTheWholeText) {
    const std::string text = "Coins: 100";
    ShapeDef small;
    small.pixelSize = 20;
    ShapeDef large;
    large.pixelSize = 40;
    const std::vector<ShapedGlyph> a = Shaper().Shape(text, 7, text.size(), small);
    const std::vector<ShapedGlyph> b = Shaper().Shape(text, 7, text.size(), large);
    ASSERT_EQ(a.size(), 3u);
    ASSERT_EQ(b.size(), 3u);
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].cluster, 7 + i);
        EXPECT_NEAR(b[i].advance, 2 * a[i].advance, 1e-3f);
        EXPECT_NEAR(b[i].x, 2 * a[i].x, 1e-3f);
    }
    EXPECT_FLOAT_EQ(a[0].x, 0.0f);  // the pen starts at the range, not at the text
    EXPECT_TRUE(Shaper().Shape(text, 8, 4, small).empty());
}

}  // namespace
}  // namespace engine::testing
