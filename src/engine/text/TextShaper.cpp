/*
 * Turns a byte range of UTF-8 text into positioned glyphs with HarfBuzz. Shape splits the range
 * into script runs, and ShapeWithChain shapes each run with the first usable face of its font
 * chain, then sends only the stretches that came out with missing glyphs down to later faces and
 * at last to a system font. ShapeWithFace does the actual shaping in one buffer shared by all
 * calls, copying the results out before the next call clears it. Cluster values are byte offsets
 * into the whole text throughout, which lets missing glyphs be traced back to their bytes.
 */
#include "engine/text/TextShaper.h"

#include "engine/core/Log.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"

#include <hb.h>

#include <algorithm>

namespace engine {

// A glyph before the pen positions of its neighbours are known.
struct TextShaper::Piece {
    int fontIndex = -1;
    // 0 is .notdef, the glyph a face gives for a character it lacks; the fallback search looks for
    // it.
    uint32_t glyphId = 0;
    float xOffset = 0;
    float yOffset = 0;  // down
    float advance = 0;
    uint32_t cluster = 0;
};

namespace {

bool IsNeutralScript(hb_script_t script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

}  // namespace

TextShaper::TextShaper(FontLibrary& fonts) : fonts_(fonts), buffer_(hb_buffer_create()) {}

TextShaper::~TextShaper() { hb_buffer_destroy(buffer_); }

// Splits [begin, end) into runs of one script. In "ab, где" the comma and space stay with the
// Latin letters, giving [0, 4) Latin and [4, 10) Cyrillic.
std::vector<ScriptRun> TextShaper::Itemise(std::string_view text, size_t begin, size_t end) {
    std::vector<ScriptRun> runs;
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    end = std::min(end, text.size());
    // Script 0 means none seen yet; a range of digits or punctuation alone keeps it to the end and
    // falls back to Latin below.
    ScriptRun current{begin, begin, 0};
    for (size_t at = begin; at < end;) {
        const utf8::Decoded d = utf8::Decode(text, at);
        const hb_script_t script = hb_unicode_script(unicode, d.codepoint);
        // Neutral characters stay in the run they are in; leading ones adopt the first real script.
        if (!IsNeutralScript(script) && static_cast<uint32_t>(script) != current.script) {
            if (current.script == 0) {
                current.script = script;
            } else {
                current.end = at;
                runs.push_back(current);
                current = {at, at, static_cast<uint32_t>(script)};
            }
        }
        at += d.length;
    }
    current.end = end;
    if (current.script == 0) current.script = HB_SCRIPT_LATIN;
    if (current.end > current.begin) runs.push_back(current);
    return runs;
}

std::vector<TextShaper::Piece> TextShaper::ShapeWithFace(std::string_view text, size_t begin, size_t end,
                                                         uint32_t script, const ShapeDef& def, int face) {
    const FontFace& font = fonts_.Face(face);
    // Clearing also drops direction, script and language, so they are set again on each call.
    hb_buffer_clear_contents(buffer_);
    // The whole text goes in with the range as an offset and length, so HarfBuzz sees the
    // characters around it for context and numbers clusters from the start of the text.
    hb_buffer_add_utf8(buffer_, text.data(), static_cast<int>(text.size()), static_cast<unsigned>(begin),
                       static_cast<int>(end - begin));
    // Left to right keeps cluster values rising through the glyphs, which ShapeWithChain needs to
    // turn them into byte ranges.
    hb_buffer_set_direction(buffer_, HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer_, static_cast<hb_script_t>(script));
    hb_buffer_set_language(buffer_, hb_language_from_string(def.language.c_str(), -1));
    hb_shape(font.hb, buffer_, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, nullptr);
    // Font units to pixels: at 16 px and 1000 units per em, an advance of 500 becomes 8. The y
    // offsets change sign because HarfBuzz counts up and the layout counts down.
    const float scale = def.pixelSize / static_cast<float>(font.unitsPerEm);
    std::vector<Piece> pieces(count);
    for (unsigned i = 0; i < count; ++i) {
        pieces[i] = {face,
                     infos[i].codepoint,
                     static_cast<float>(positions[i].x_offset) * scale,
                     static_cast<float>(-positions[i].y_offset) * scale,
                     static_cast<float>(positions[i].x_advance) * scale,
                     infos[i].cluster};
    }
    return pieces;
}

std::vector<TextShaper::Piece> TextShaper::ShapeWithChain(std::string_view text, size_t begin, size_t end,
                                                          uint32_t script, const ShapeDef& def,
                                                          FontChain& chain, size_t level, bool systemFallback) {
    std::vector<Piece> shaped = ShapeWithFace(text, begin, end, script, def, fonts_.ChainFace(chain, level));
    const bool anyMissing = std::any_of(shaped.begin(), shaped.end(), [](const Piece& p) { return p.glyphId == 0; });
    if (!anyMissing) return shaped;  // the common case: no face further down is opened
    const int nextLevel = fonts_.NextLevel(chain, level + 1);
    const bool lastFace = nextLevel < 0;
    if (lastFace && !systemFallback) return shaped;

    // Walk the clusters (glyphs sharing one cluster value); a cluster is missing when any of
    // its glyphs is .notdef. Runs of missing clusters go down the chain together, so that a
    // conjunct or a word in another script is shaped as a whole by the next face.
    std::vector<Piece> out;
    out.reserve(shaped.size());
    const auto clusterEnd = [&](size_t g) {
        while (g + 1 < shaped.size() && shaped[g + 1].cluster == shaped[g].cluster) ++g;
        return g + 1;
    };
    const auto clusterMissing = [&](size_t g, size_t next) {
        return std::any_of(shaped.begin() + static_cast<long>(g), shaped.begin() + static_cast<long>(next),
                           [](const Piece& p) { return p.glyphId == 0; });
    };
    size_t i = 0;
    while (i < shaped.size()) {
        size_t j = clusterEnd(i);
        const bool missing = clusterMissing(i, j);
        while (missing && j < shaped.size()) {
            const size_t next = clusterEnd(j);
            if (!clusterMissing(j, next)) break;
            j = next;
        }

        if (!missing) {
            out.insert(out.end(), shaped.begin() + static_cast<long>(i), shaped.begin() + static_cast<long>(j));
            i = j;
            continue;
        }
        const size_t rangeBegin = shaped[i].cluster;
        // The range ends where the next covered cluster starts. With clusters 0, 1, 1, 4 and a
        // missing glyph in cluster 1, bytes [1, 4) go to the next face.
        const size_t rangeEnd = j < shaped.size() ? shaped[j].cluster : end;
        std::vector<Piece> replacement;
        if (!lastFace) {
            // The next level was searched for from level + 1, so each recursion goes further down
            // the chain; what the last face lacks is tried with the system fallback.
            replacement = ShapeWithChain(text, rangeBegin, rangeEnd, script, def, chain,
                                         static_cast<size_t>(nextLevel), systemFallback);
        } else {
            // Beyond our own faces: the face fontconfig says covers the first character, if it covers all.
            const int face = fonts_.SystemFallbackFor(utf8::Decode(text, rangeBegin).codepoint, def.bold);
            if (face >= 0 && std::find(chain.faces.begin(), chain.faces.end(), face) == chain.faces.end()) {
                replacement = ShapeWithFace(text, rangeBegin, rangeEnd, script, def, face);
                const bool stillMissing = std::any_of(replacement.begin(), replacement.end(),
                                                      [](const Piece& p) { return p.glyphId == 0; });
                // One glyph still missing discards the whole replacement, and the pieces of the
                // earlier face are kept.
                if (stillMissing) replacement.clear();
            }
        }
        if (replacement.empty()) {
            // Keeps the .notdef glyphs, so the text loses no clusters and CountMissingGlyphs finds
            // them by their id 0.
            out.insert(out.end(), shaped.begin() + static_cast<long>(i), shaped.begin() + static_cast<long>(j));
        } else {
            out.insert(out.end(), replacement.begin(), replacement.end());
        }
        i = j;
    }
    return out;
}

std::vector<ShapedGlyph> TextShaper::Shape(std::string_view text, const ShapeDef& def) {
    return Shape(text, 0, text.size(), def);
}

std::vector<ShapedGlyph> TextShaper::Shape(std::string_view text, size_t begin, size_t end, const ShapeDef& def) {
    std::vector<ShapedGlyph> glyphs;
    if (begin > end || end > text.size()) {
        Log::Warn("TextShaper: range [{}, {}) is outside a text of {} bytes", begin, end, text.size());
        return glyphs;
    }
    // Carries on across script runs and faces, so x positions count from the start of the range,
    // not of the run.
    float pen = 0;
    for (const ScriptRun& run : Itemise(text, begin, end)) {
        FontChain& chain = fonts_.Chain(run.script, def.language, def.bold);
        const int first = fonts_.NextLevel(chain, 0);
        if (first < 0) {
            fonts_.FirstFace(chain);  // says once that this script has no font at all
            // The run adds no glyphs and leaves the pen where it is, so following runs close up to
            // the text before it.
            continue;
        }
        for (const Piece& p : ShapeWithChain(text, run.begin, run.end, run.script, def, chain,
                                             static_cast<size_t>(first), true)) {
            glyphs.push_back({p.fontIndex, p.glyphId, pen + p.xOffset, p.yOffset, p.advance, p.cluster});
            pen += p.advance;
        }
    }
    return glyphs;
}

int TextShaper::CountMissingGlyphs(std::string_view text, std::string_view language, bool bold) {
    ShapeDef def;
    def.language = std::string(language);
    def.bold = bold;
    int missing = 0;
    size_t begin = 0;
    // Lines are shaped one by one so that newline characters are not counted as missing glyphs.
    while (begin <= text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) end = text.size();
        for (const ShapedGlyph& g : Shape(text, begin, end, def)) missing += g.glyphId == 0 ? 1 : 0;
        begin = end + 1;
    }
    return missing;
}

}  // namespace engine
