#pragma once
// HarfBuzz shaping of UTF-8 text, left to right.
//
// The text is cut into runs of one script (common and inherited characters such as spaces,
// digits and combining marks join their neighbours); each run is shaped with the first face
// of its fallback chain, and the clusters that came out as .notdef are shaped again with the
// next face, down the chain and finally with whatever face fontconfig finds for the character.
// A face further down is opened only when a cluster comes out missing.
//
// Positions are in pixels at `pixelSize`, x to the right from the pen at the start of the
// shaped range, y DOWN from the baseline (HarfBuzz's y offset negated). `cluster` is the byte
// offset in the text of the first character the glyph draws, so clusters of separate calls over
// one string stay comparable.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct hb_buffer_t;

namespace engine {

class FontLibrary;
struct FontChain;

struct ShapedGlyph {
    int fontIndex = -1;     // FontLibrary face
    uint32_t glyphId = 0;   // 0 is .notdef
    float x = 0;            // glyph origin: pen position plus the shaper's offset
    float y = 0;
    float advance = 0;
    uint32_t cluster = 0;   // byte offset in the text
};

struct ShapeDef {
    std::string language = "en";  // BCP 47; picks the CJK face and HarfBuzz's language system
    float pixelSize = 32.0f;
    bool bold = false;
};

struct ScriptRun {
    size_t begin = 0;  // bytes
    size_t end = 0;
    uint32_t script = 0;  // HarfBuzz script tag
};

class TextShaper {
public:
    explicit TextShaper(FontLibrary& fonts);
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    // One paragraph: line breaks are the layout's job and shape as any other character.
    std::vector<ShapedGlyph> Shape(std::string_view text, const ShapeDef& def);
    // Shapes text[begin, end) with the rest of the text as context; clusters index `text`.
    std::vector<ShapedGlyph> Shape(std::string_view text, size_t begin, size_t end, const ShapeDef& def);

    // .notdef glyphs left after the whole fallback chain, paragraph by paragraph. Zero for any
    // text of the languages we ship, which the startup self-check and the tests hold us to.
    int CountMissingGlyphs(std::string_view text, std::string_view language, bool bold = false);

    // Script runs of text[begin, end); runs of only common characters count as Latin.
    static std::vector<ScriptRun> Itemise(std::string_view text, size_t begin, size_t end);

    FontLibrary& Fonts() const { return fonts_; }

private:
    struct Piece;
    std::vector<Piece> ShapeWithChain(std::string_view text, size_t begin, size_t end, uint32_t script,
                                      const ShapeDef& def, FontChain& chain, size_t level, bool systemFallback);
    std::vector<Piece> ShapeWithFace(std::string_view text, size_t begin, size_t end, uint32_t script,
                                     const ShapeDef& def, int face);

    FontLibrary& fonts_;
    hb_buffer_t* buffer_ = nullptr;
};

}  // namespace engine
