/*
 * Turns a text definition into glyph quads placed in a box. Layout parses the tags into plain text
 * and styled spans, shapes each paragraph once at one pixel per em, and passes the glyphs to the
 * arrange lambda, which breaks lines at a given scale without shaping again. Best fit calls that
 * lambda for each size it tries; the chosen arrangement is then aligned and its glyphs fetched
 * from the atlas. Fetching may grow or empty the atlas, so UVs come after the last fetch and the
 * result carries the atlas generation.
 */
#include "engine/text/TextLayout.h"

// Map of this file:
//   1. Characters: break rules and spaces
//   2. Shaping the paragraphs, span by span, in em units
//   3. Arranging lines at a scale (greedy breaking, vertical metrics)
//   4. Best fit, alignment and the quads

#include "engine/core/Log.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/RichText.h"
#include "engine/text/TextShaper.h"
#include "engine/text/Utf8.h"

#include <hb.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace engine {

namespace {

// ---------------------------------------------------------------------------------------------
// 1. Characters

constexpr float kFitSlack = 0.5f;  // pixels: rounding never decides whether text fits

// U+3000 is the full-width space of CJK text. Wrapping never starts a line with a space: it hangs
// past the box edge and is left out of the line's ink width.
bool IsSpace(char32_t c) { return c == U' ' || c == 0x3000; }

// Characters between which a line may break with no space: ideographs, kana, CJK punctuation
// and full-width forms. Hangul is left out: Korean breaks at its spaces.
bool IsCjkBreakable(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0x3040 && c <= 0x30FF) ||
           (c >= 0x3100 && c <= 0x312F) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

// Closing punctuation, small kana and iteration marks never start a line.
bool IsNoBreakBefore(char32_t c) {
    static constexpr std::u32string_view kSet =
        U")]}»、。，．,.!?！？：；:;％%)）］｝」』】〕〉》〙〗〟’”ー…‥・々〻ゝゞヽヾ"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ〜～";
    // The range holds the small katakana extensions. IsCjkBreakable accepts them too, so without
    // this test a line could start with one.
    return kSet.find(c) != std::u32string_view::npos || (c >= 0x31F0 && c <= 0x31FF);
}

// Opening brackets never end a line.
bool IsNoBreakAfter(char32_t c) {
    static constexpr std::u32string_view kSet = U"([{«（［｛「『【〔〈《〘〖〝‘“";
    return kSet.find(c) != std::u32string_view::npos;
}

// ---------------------------------------------------------------------------------------------
// 2. Shaped text

// A glyph in em units (multiply by its pixel size), with what the layout needs to know of it.
struct Glyph {
    int font = -1;
    uint32_t id = 0;
    float xOffset = 0, yOffset = 0, advance = 0;
    // Byte offset in the plain text of the character the glyph came from; neighbouring glyphs with
    // the same value belong together.
    uint32_t cluster = 0;
    int span = 0;
};

// One cluster: the unit lines break between.
struct Cluster {
    // Half-open range into the paragraph's glyphs. It is never split, so a ligature or a letter
    // with its marks stays on one line.
    size_t firstGlyph = 0, endGlyph = 0;
    uint32_t byte = 0;
    bool space = false;
    // Stays false for the first cluster of a paragraph and for spaces, since a break goes after
    // the spaces and before the next word.
    bool breakBefore = false;
};

struct Paragraph {
    size_t begin = 0, end = 0;  // bytes of the plain text
    std::vector<Glyph> glyphs;
    std::vector<Cluster> clusters;
};

struct Line {
    // Points into the paragraphs vector of Layout, which must not grow once arranging has begun.
    const Paragraph* paragraph = nullptr;
    size_t firstCluster = 0, endCluster = 0;
    size_t byteBegin = 0, byteEnd = 0;
    float ink = 0;  // width without trailing spaces
    float ascent = 0, descent = 0;
    float baseline = 0;
};

struct Arrangement {
    std::vector<Line> lines;
    // Set when a word had to be split because its line held no break opportunity; such an
    // arrangement does not count as fitting.
    bool cut = false;
    float widest = 0;
    float height = 0;
};

// Measuring and drawing both go through this rounding, so line widths agree with the glyph sizes
// asked of the atlas. A 25 px span at scale 0.5 gives 12.5, which lround takes to 13; the floor of
// 1 keeps tiny text from reaching size 0.
int PixelSize(float size, float scale) { return std::max(1, static_cast<int>(std::lround(size * scale))); }

}  // namespace

TextLayout::TextLayout(TextShaper& shaper, GlyphAtlas& atlas) : shaper_(shaper), atlas_(atlas) {}

TextLayoutResult TextLayout::Layout(const TextLayoutDef& def) {
    TextLayoutResult result;
    // Written as a negation so that a NaN font size is refused as well; later steps divide by the
    // font size.
    if (!(def.fontSize > 0) || def.width < 0 || def.height < 0) {
        Log::Warn("TextLayout: font size {} and box {}x{} lay out nothing; sizes must be positive", def.fontSize,
                  def.width, def.height);
        return result;
    }
    const RichText rich = RichText::Parse(def.text, {def.color, def.fontSize, def.bold}, def.richText);
    const std::string& plain = rich.Plain();
    const std::vector<StyledSpan>& spans = rich.Spans();
    FontLibrary& fonts = shaper_.Fonts();

    // Character index of every byte (a byte inside a character maps to that character).
    std::vector<int> charAt(plain.size() + 1, 0);
    {
        // Each byte of a character gets the same index: "aéb" takes four bytes and yields 0, 1, 1,
        // 2, with a final entry of 3 for the end of the text.
        int index = 0;
        for (size_t at = 0; at < plain.size();) {
            const size_t length = utf8::Decode(plain, at).length;
            for (size_t k = 0; k < length; ++k) charAt[at + k] = index;
            at += length;
            ++index;
        }
        charAt[plain.size()] = index;
        result.characterCount = index;
    }
    if (plain.empty()) {
        result.fontSize = def.bestFit ? std::clamp(def.fontSize, def.minSize, def.maxSize) : def.fontSize;
        // TextRenderer::Draw compares this with the atlas even when there are no quads, so empty
        // text must carry it too.
        result.atlasGeneration = atlas_.Generation();
        return result;
    }

    // -----------------------------------------------------------------------------------------
    // 2. Shape every paragraph, span by span, at one pixel per em.
    std::vector<Paragraph> paragraphs;
    // The test is <= so that a text ending in a newline gets a last, empty paragraph: "a" plus a
    // newline gives the ranges [0, 1) and [2, 2).
    for (size_t begin = 0; begin <= plain.size();) {
        size_t end = plain.find('\n', begin);
        if (end == std::string::npos) end = plain.size();
        Paragraph& p = paragraphs.emplace_back();
        p.begin = begin;
        p.end = end;
        for (size_t s = 0; s < spans.size(); ++s) {
            const size_t from = std::max(spans[s].begin, begin);
            const size_t to = std::min(spans[s].end, end);
            if (from >= to) continue;
            ShapeDef shape;
            shape.language = def.language;
            shape.pixelSize = 1.0f;
            shape.bold = spans[s].style.bold;
            float pen = 0;
            for (const ShapedGlyph& g : shaper_.Shape(plain, from, to, shape)) {
                // Shape returns x positions counted from the start of the span; taking off the pen
                // leaves the glyph's own offset. With a first advance of 0.5 and a second glyph at
                // x 0.55, the stored offset is 0.05.
                p.glyphs.push_back({g.fontIndex, g.glyphId, g.x - pen, g.y, g.advance, g.cluster, static_cast<int>(s)});
                pen += g.advance;
            }
        }
        // Clusters, with the places a line may break before them.
        char32_t previous = 0;
        size_t previousByte = begin;
        for (size_t g = 0; g < p.glyphs.size();) {
            Cluster c;
            c.firstGlyph = g;
            c.byte = p.glyphs[g].cluster;
            while (g < p.glyphs.size() && p.glyphs[g].cluster == c.byte) ++g;
            c.endGlyph = g;
            const char32_t first = utf8::Decode(plain, c.byte).codepoint;
            // The character just before the cluster decides the break, not the cluster's first one.
            for (size_t at = previousByte; at < c.byte;) {
                const utf8::Decoded d = utf8::Decode(plain, at);
                previous = d.codepoint;
                at += d.length;
            }
            previousByte = c.byte;
            c.space = IsSpace(first);
            if (!p.clusters.empty() && !c.space) {
                const bool afterSpace = IsSpace(previous) || previous == 0x200B;
                // One CJK neighbour is enough, so a line may break between an ideograph and a
                // Latin letter, but not before a full stop or after an opening bracket.
                const bool betweenCjk = (IsCjkBreakable(previous) || IsCjkBreakable(first)) &&
                                        !IsNoBreakBefore(first) && !IsNoBreakAfter(previous);
                c.breakBefore = afterSpace || betweenCjk;
            }
            p.clusters.push_back(c);
        }
        begin = end + 1;
    }

    // Line metrics of a line without glyphs: the language's first face at the text's size.
    float emptyAscent = 0.8f, emptyDescent = 0.2f;
    if (const int face = fonts.FirstFace(fonts.Chain(HB_SCRIPT_LATIN, def.language, def.bold)); face >= 0) {
        emptyAscent = fonts.Face(face).ascender;
        emptyDescent = fonts.Face(face).descender;
    }

    // -----------------------------------------------------------------------------------------
    // 3. Arrange the lines at a scale of every span's size.
    const bool wrapping = def.wrap && def.width > 0;
    const auto arrange = [&](float scale) {
        Arrangement a;
        for (const Paragraph& p : paragraphs) {
            const auto clusterWidth = [&](const Cluster& c) {
                float w = 0;
                for (size_t g = c.firstGlyph; g < c.endGlyph; ++g) {
                    w += p.glyphs[g].advance * static_cast<float>(PixelSize(spans[p.glyphs[g].span].style.size, scale));
                }
                return w;
            };
            const auto emit = [&](size_t first, size_t end, float ink) {
                Line line;
                line.paragraph = &p;
                line.firstCluster = first;
                line.endCluster = end;
                line.byteBegin = first < p.clusters.size() ? p.clusters[first].byte : p.end;
                line.byteEnd = end < p.clusters.size() ? p.clusters[end].byte : p.end;
                line.ink = ink;
                a.widest = std::max(a.widest, ink);
                a.lines.push_back(line);
            };
            if (p.clusters.empty()) {
                // An empty paragraph still becomes a line, so blank lines take up height.
                emit(0, 0, 0);
                continue;
            }
            // Greedy: fill the line; at the first cluster that overflows go back to the last
            // break opportunity, or cut the word there when the line has none.
            size_t lineStart = 0;
            size_t lastBreak = 0;
            float pen = 0, ink = 0, inkAtBreak = 0;
            for (size_t i = 0; i < p.clusters.size(); ++i) {
                const Cluster& c = p.clusters[i];
                if (c.breakBefore && i > lineStart) {
                    lastBreak = i;
                    // Ink up to here leaves out the spaces before the break, which is the width
                    // the line has if it ends at this point.
                    inkAtBreak = ink;
                }
                const float width = clusterWidth(c);
                // Spaces never overflow, and a line keeps at least one cluster, so the loop
                // advances even when a single glyph is wider than the box. With a box of 100 and
                // the pen at 90, a width of 10.4 stays and 11 wraps.
                if (wrapping && !c.space && i > lineStart && pen + width > def.width + kFitSlack) {
                    if (lastBreak > lineStart) {
                        emit(lineStart, lastBreak, inkAtBreak);
                        // Clusters after the break are measured again on the new line. With
                        // clusters 10 wide and a box of 40, "ab cd" overflows at d (50 > 40.5),
                        // emits "ab " with ink 20 and goes on from c.
                        i = lastBreak;
                    } else {
                        emit(lineStart, i, ink);
                        a.cut = true;
                    }
                    lineStart = i;
                    lastBreak = i;
                    pen = ink = inkAtBreak = 0;
                }
                // Measured afresh because i may have moved back, while c and width still refer to
                // the cluster that overflowed.
                pen += clusterWidth(p.clusters[i]);
                if (!p.clusters[i].space) ink = pen;
            }
            emit(lineStart, p.clusters.size(), ink);
        }
        // Vertical metrics: the tallest face and size on each line.
        float baseline = 0;
        for (size_t l = 0; l < a.lines.size(); ++l) {
            Line& line = a.lines[l];
            const Paragraph& p = *line.paragraph;
            for (size_t c = line.firstCluster; c < line.endCluster; ++c) {
                for (size_t g = p.clusters[c].firstGlyph; g < p.clusters[c].endGlyph; ++g) {
                    const FontFace& face = fonts.Face(p.glyphs[g].font);
                    const float px = static_cast<float>(PixelSize(spans[p.glyphs[g].span].style.size, scale));
                    line.ascent = std::max(line.ascent, face.ascender * px);
                    line.descent = std::max(line.descent, face.descender * px);
                }
            }
            if (line.ascent + line.descent <= 0) {
                // An empty line is as tall as the text around it would be.
                const float px = static_cast<float>(PixelSize(rich.StyleAt(line.byteBegin).size, scale));
                line.ascent = emptyAscent * px;
                line.descent = emptyDescent * px;
            }
            // Spacing scales baseline-to-baseline distances but not the first line's ascent. Two
            // lines of ascent 26 and descent 6 at spacing 1.5 have baselines 26 and 26 + 32 * 1.5
            // = 74, and a height of 80.
            baseline += l == 0 ? line.ascent : (a.lines[l - 1].descent + line.ascent) * def.lineSpacing;
            line.baseline = baseline;
        }
        a.height = a.lines.empty() ? 0 : baseline + a.lines.back().descent;
        return a;
    };
    const auto fits = [&](const Arrangement& a) {
        // A cut word counts as not fitting, so best fit looks for a size at which whole words fit
        // the width.
        return !a.cut && (def.height <= 0 || a.height <= def.height + kFitSlack) &&
               (def.width <= 0 || a.widest <= def.width + kFitSlack);
    };

    // -----------------------------------------------------------------------------------------
    // 4. Best fit, then alignment and the quads.
    float size = def.fontSize;
    if (def.bestFit) {
        if (!(def.minSize > 0) || def.maxSize < def.minSize) {
            Log::Warn("TextLayout: best fit between {} and {} px is no range; using {} px", def.minSize,
                      def.maxSize, def.fontSize);
        } else {
            // The largest whole size that fits; the smallest when none does.
            int low = static_cast<int>(std::ceil(def.minSize));
            int high = std::max(low, static_cast<int>(std::floor(def.maxSize)));
            int best = low;
            // Binary search over whole sizes: from 10 to 72 the first try is 41, and a fit moves
            // on to 42..72 while a failure leaves 10..40.
            while (low <= high) {
                const int mid = (low + high) / 2;
                if (fits(arrange(static_cast<float>(mid) / def.fontSize))) {
                    best = mid;
                    low = mid + 1;
                } else {
                    high = mid - 1;
                }
            }
            size = static_cast<float>(best);
        }
    }
    // Tagged sizes shrink in step with the base: a best fit of 16 with a font size of 32 gives
    // 0.5, and a 40 px span is drawn at 20.
    const float scale = size / def.fontSize;
    const Arrangement arranged = arrange(scale);
    result.fontSize = size;
    result.fits = fits(arranged);
    result.height = arranged.height;
    result.width = arranged.widest;

    // In an unbounded box the widest line stands in for the width, so centred and right-aligned
    // lines still line up with each other.
    const float boxWidth = def.width > 0 ? def.width : arranged.widest;
    const float boxHeight = def.height > 0 ? def.height : arranged.height;
    float top = 0;
    if (def.vAlign == VAlign::Middle) top = (boxHeight - arranged.height) * 0.5f;
    if (def.vAlign == VAlign::Bottom) top = boxHeight - arranged.height;

    struct Pending {
        GlyphQuad quad;
        AtlasGlyph atlas;
    };
    const int outline = def.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(def.outlineWidth))) : 0;
    const bool shadow = def.shadowOffset.x != 0 || def.shadowOffset.y != 0;
    // Indexed by the QuadLayer value and joined in that order at the end, which puts shadows under
    // outlines and outlines under fills.
    std::vector<Pending> pending[3];
    const auto buildQuads = [&] {
        for (auto& layer : pending) layer.clear();
        result.lines.clear();
        for (const Line& line : arranged.lines) {
            const Paragraph& p = *line.paragraph;
            float x = 0;
            if (def.hAlign == HAlign::Center) x = (boxWidth - line.ink) * 0.5f;
            if (def.hAlign == HAlign::Right) x = boxWidth - line.ink;
            const float baseline = top + line.baseline;
            result.lines.push_back({charAt[line.byteBegin], charAt[line.byteEnd], x, line.ink, baseline});

            float pen = x;
            for (size_t c = line.firstCluster; c < line.endCluster; ++c) {
                const int charIndex = charAt[p.clusters[c].byte];
                for (size_t g = p.clusters[c].firstGlyph; g < p.clusters[c].endGlyph; ++g) {
                    const Glyph& glyph = p.glyphs[g];
                    const TextStyle& style = spans[glyph.span].style;
                    const int px = PixelSize(style.size, scale);
                    // Whole-pixel origins keep glyphs sharp when drawn one to one.
                    const float ox = std::round(pen + glyph.xOffset * static_cast<float>(px));
                    const float oy = std::round(baseline + glyph.yOffset * static_cast<float>(px));
                    // The pen moves before the visibility test, so hidden glyphs keep their room;
                    // it stays unrounded, so rounding errors do not add up along the line.
                    pen += glyph.advance * static_cast<float>(px);
                    if (def.maxVisibleCharacters >= 0 && charIndex >= def.maxVisibleCharacters) continue;

                    const auto add = [&](QuadLayer layer, int stroke, Color color, Vec2 offset) {
                        const AtlasGlyph a = atlas_.Get({glyph.font, glyph.id, px, style.bold, stroke});
                        // Glyphs without a bitmap, such as spaces, add no quad.
                        if (a.width == 0 || a.height == 0) return;
                        GlyphQuad q;
                        q.x0 = ox + offset.x + static_cast<float>(a.left);
                        q.y0 = oy + offset.y - static_cast<float>(a.top);
                        q.x1 = q.x0 + static_cast<float>(a.width);
                        q.y1 = q.y0 + static_cast<float>(a.height);
                        q.color = color;
                        q.charIndex = charIndex;
                        q.layer = layer;
                        pending[static_cast<int>(layer)].push_back({q, a});
                    };
                    if (shadow) {
                        Color color = def.shadowColor;
                        // The shadow fades with its text: a shadow alpha of 0.5 under
                        // half-transparent text becomes 0.25.
                        color.a *= style.color.a;
                        // The shadow uses the outline's stroke so that it matches the outlined
                        // shape.
                        add(QuadLayer::Shadow, outline, color, def.shadowOffset);
                    }
                    if (outline > 0) {
                        Color color = def.outlineColor;
                        color.a *= style.color.a;
                        add(QuadLayer::Outline, outline, color, {0, 0});
                    }
                    add(QuadLayer::Fill, 0, style.color, {0, 0});
                }
            }
        }
    };
    // A full atlas drops its glyphs mid-way; the places taken before that are gone, so once more.
    uint32_t generation = atlas_.Generation();
    buildQuads();
    if (atlas_.Generation() != generation) {
        generation = atlas_.Generation();
        buildQuads();
        if (atlas_.Generation() != generation) {
            Log::Warn("TextLayout: the glyph atlas cannot hold one text of {} characters", result.characterCount);
        }
    }

    // UVs last: the atlas may have grown while the glyphs were being placed.
    const float invW = 1.0f / static_cast<float>(atlas_.Width());
    const float invH = 1.0f / static_cast<float>(atlas_.Height());
    for (auto& layer : pending) {
        for (Pending& p : layer) {
            p.quad.u0 = static_cast<float>(p.atlas.x) * invW;
            p.quad.v0 = static_cast<float>(p.atlas.y) * invH;
            p.quad.u1 = static_cast<float>(p.atlas.x + p.atlas.width) * invW;
            p.quad.v1 = static_cast<float>(p.atlas.y + p.atlas.height) * invH;
            result.quads.push_back(p.quad);
        }
    }
    result.atlasGeneration = atlas_.Generation();
    return result;
}

}  // namespace engine
