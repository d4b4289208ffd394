#pragma once
// Lays a (rich) string into a box: shaping, line breaking, alignment, best-fit shrinking, and
// the glyph quads to draw, with their atlas UVs and colours.
//
// Layout space is pixels with the origin at the box's TOP-LEFT and y pointing DOWN. A quad's
// UVs are in the atlas's current size, v down from the atlas's first row (the first row of the
// texture uploaded from GlyphAtlas::Pixels()).
//
// Lines break at spaces, after zero-width spaces, and between CJK characters (not before
// closing punctuation or small kana, not after opening brackets); Korean breaks at spaces as
// Korean is written. A word wider than the box is cut between its characters. '\n' always breaks.
//
// Every character of the plain text (tags removed) has an index, 0 up; a quad carries the index
// of the first character of the glyph's cluster, so `maxVisibleCharacters` (a typewriter) shows
// glyphs whose first character is below it. The laid-out positions do not depend on it: a
// typewriter reveals the text in place.
#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class TextShaper;
class GlyphAtlas;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextLayoutDef {
    std::string text;
    std::string language = "en";  // BCP 47; picks the CJK face
    float width = 0;               // box; 0 = unbounded (no wrapping)
    float height = 0;              // 0 = unbounded (best fit then only fits the width)
    float fontSize = 32;           // pixels
    bool bold = false;
    Color color = Color::White();
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wrap = true;
    float lineSpacing = 1.0f;      // times the font's natural line height
    bool richText = true;
    // Best fit: the largest size in [minSize, maxSize] (whole pixels) at which the text fits the
    // box; `fontSize` is then only the reference that <size> tags are relative to.
    bool bestFit = false;
    float minSize = 10;
    float maxSize = 72;
    int maxVisibleCharacters = -1;  // < 0: all
    float outlineWidth = 0;          // pixels; 0 = none
    Color outlineColor = Color::Black();
    Vec2 shadowOffset{0, 0};         // pixels, y down; zero = no shadow
    Color shadowColor{0, 0, 0, 0.5f};
};

enum class QuadLayer : uint8_t { Shadow, Outline, Fill };

struct GlyphQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // layout pixels, (x0, y0) top-left
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    Color color;
    int charIndex = 0;
    QuadLayer layer = QuadLayer::Fill;
};

struct TextLine {
    int firstChar = 0;   // character indices, [firstChar, endChar)
    int endChar = 0;
    float x = 0;         // left of the line's ink after alignment
    float width = 0;     // without trailing spaces
    float baseline = 0;  // y of the baseline
};

struct TextLayoutResult {
    // Shadows first, then outlines, then fills: drawn in order, no fill is covered.
    std::vector<GlyphQuad> quads;
    std::vector<TextLine> lines;
    int characterCount = 0;   // of the plain text, for a typewriter's end
    float fontSize = 0;       // the size used (after best fit)
    float width = 0;          // extent of the laid-out block
    float height = 0;
    bool fits = true;         // within the box, no word cut
    uint32_t atlasGeneration = 0;  // lay out again when the atlas's generation moves on
};

class TextLayout {
public:
    TextLayout(TextShaper& shaper, GlyphAtlas& atlas);

    TextLayoutResult Layout(const TextLayoutDef& def);

private:
    TextShaper& shaper_;
    GlyphAtlas& atlas_;
};

}  // namespace engine
