/*
 * Turns a label into pixels on a canvas: the text is decoded to code points, rasterised by
 * FreeType into a coverage mask, widened when an outline is wanted, then blended in layers from
 * back to front. Both faces are opened once, at construction, from paths that fontconfig supplies.
 * Measuring and rendering set the size on the shared face and overwrite its glyph slot, so one
 * painter must not draw from two threads at once. Without a bold face, drawing does nothing.
 */
#include "TextPainter.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace assetgen {
namespace {

// Gives an empty path when nothing matches or the match names no file. Fontconfig returns the
// nearest font it has, which may be of another family than the pattern asks for.
std::string FindFont(const char* pattern) {
    std::string path;
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    // FcFontMatch expects both substitutions to have run on the pattern first.
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    if (FcPattern* match = FcFontMatch(config, pat, &result)) {
        FcChar8* file = nullptr;
        // The string belongs to the match, so it is copied before the match is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    FcConfigDestroy(config);
    return path;
}

// Decodes UTF-8 leniently: a broken sequence becomes '?'.
std::vector<char32_t> Decode(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // Only one byte is skipped, so decoding picks up again at the next lead byte; a three-byte
        // character cut after two bytes gives two '?'.
        if (len == 0 || i + len > s.size()) {
            out.push_back('?');
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte. For E2 82 AC, len is 3 and 0xE2 & 0x0f is 2;
        // two rounds of six bits then make 0x20AC.
        char32_t cp = len == 1 ? c : c & (0x7f >> len);
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (s[i + k] & 0x3f);
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Coverage from 0 to 1, stored row by row. Reads outside count as empty, so Dilate can look past
// the edges.
struct Mask {
    int w = 0, h = 0;
    std::vector<float> a;
    float Get(int x, int y) const { return (x < 0 || y < 0 || x >= w || y >= h) ? 0.0f : a[size_t(y) * w + x]; }
};

// Every pixel takes the strongest coverage within `radius`: a round outline of the glyphs.
Mask Dilate(const Mask& m, float radius) {
    int r = int(std::ceil(radius));
    Mask out{m.w, m.h, std::vector<float>(m.a.size(), 0.0f)};
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            float best = 0;
            for (int dy = -r; dy <= r && best < 1; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    float d = std::hypot(float(dx), float(dy));
                    if (d > radius + 0.5f) continue;
                    // Fades the rim over one pixel: with radius 2, a distance of 1 weighs 1, a
                    // distance of 2 weighs 0.5.
                    float w = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
                    best = std::max(best, m.Get(x + dx, y + dy) * w);
                }
            out.a[size_t(y) * m.w + x] = best;
        }
    return out;
}

}  // namespace

struct TextPainter::Impl {
    FT_Library library = nullptr;
    FT_Face bold = nullptr;
    FT_Face regular = nullptr;

    // Renders the text into a mask with `pad` pixels of room on every side; returns the
    // mask and the pen box (ink top and bottom relative to the mask).
    Mask Render(FT_Face face, const std::vector<char32_t>& text, float size, int pad, float& inkTop, float& inkBottom) {
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(std::max(1.0f, std::round(size))));
        // FreeType metrics are in 1/64 pixel, hence the shifts by 6. The descender is negative
        // below the baseline, so it is negated into a height.
        int asc = int(face->size->metrics.ascender >> 6), desc = int(-(face->size->metrics.descender >> 6));
        int width = 0;
        for (char32_t c : text) {
            if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0) width += int(face->glyph->advance.x >> 6);
        }
        Mask m{width + 2 * pad, asc + desc + 2 * pad, {}};
        m.a.assign(size_t(m.w) * m.h, 0.0f);
        int pen = pad, baseline = pad + asc;
        int top = m.h, bottom = 0;
        for (char32_t c : text) {
            // A glyph that fails to load adds no advance here, just as it added no width above.
            if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) continue;
            FT_GlyphSlot g = face->glyph;
            for (unsigned row = 0; row < g->bitmap.rows; ++row)
                for (unsigned col = 0; col < g->bitmap.width; ++col) {
                    // bitmap_top counts upwards from the baseline while mask rows count downwards,
                    // so it is subtracted.
                    int x = pen + g->bitmap_left + int(col), y = baseline - g->bitmap_top + int(row);
                    if (x < 0 || y < 0 || x >= m.w || y >= m.h) continue;
                    float v = g->bitmap.buffer[row * g->bitmap.pitch + col] / 255.0f;
                    float& d = m.a[size_t(y) * m.w + x];
                    // The maximum, not the sum, keeps coverage within 1 where neighbouring glyphs
                    // overlap.
                    d = std::max(d, v);
                    // Faint antialiased pixels don't count as ink, so they can't shift the
                    // vertical centre.
                    if (v > 0.3f) { top = std::min(top, y); bottom = std::max(bottom, y + 1); }
                }
            pen += int(g->advance.x >> 6);
        }
        // Text without ink, such as spaces, leaves top at m.h and bottom at 0; the ascender box
        // stands in.
        inkTop = top < bottom ? float(top) : float(pad);
        inkBottom = top < bottom ? float(bottom) : float(pad + asc);
        return m;
    }

    // Rounds the size and sums whole-pixel advances exactly as Render does, so both agree on the
    // width.
    float Advance(FT_Face face, const std::vector<char32_t>& text, float size) {
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(std::max(1.0f, std::round(size))));
        float width = 0;
        for (char32_t c : text)
            if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0) width += float(face->glyph->advance.x >> 6);
        return width;
    }
};

TextPainter::TextPainter() : impl_(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&impl_->library) != 0) {
        std::fprintf(stderr, "assetgen: FreeType did not start; labels are skipped\n");
        return;
    }
    std::string boldPath = FindFont("Noto Sans:bold");
    std::string regularPath = FindFont("Noto Sans");
    if (boldPath.empty() || FT_New_Face(impl_->library, boldPath.c_str(), 0, &impl_->bold) != 0) {
        std::fprintf(stderr, "assetgen: no Noto Sans Bold found through fontconfig; labels are skipped\n");
        impl_->bold = nullptr;
    }
    // Regular may share the bold face, so the destructor compares the two before freeing.
    if (regularPath.empty() || FT_New_Face(impl_->library, regularPath.c_str(), 0, &impl_->regular) != 0)
        impl_->regular = impl_->bold;
}

TextPainter::~TextPainter() {
    // Faces go before the library, because FT_Done_FreeType also destroys the faces still open in
    // it.
    if (impl_->regular && impl_->regular != impl_->bold) FT_Done_Face(impl_->regular);
    if (impl_->bold) FT_Done_Face(impl_->bold);
    if (impl_->library) FT_Done_FreeType(impl_->library);
}

bool TextPainter::Ready() const { return impl_->bold != nullptr; }

void TextPainter::Draw(Canvas& canvas, const std::string& text, float cx, float cy, const TextStyle& style) {
    if (!Ready() || text.empty()) return;
    FT_Face face = style.bold ? impl_->bold : impl_->regular;
    auto chars = Decode(text);
    float size = style.size;
    if (style.maxWidth > 0) {
        float w = impl_->Advance(face, chars, size) + 2 * style.outlineWidth;
        // Size 40 with a measured width of 125 and a maxWidth of 100 becomes 32.
        if (w > style.maxWidth) size *= style.maxWidth / w;
    }
    int pad = int(std::ceil(style.outlineWidth + style.shadow)) + 2;
    float inkTop = 0, inkBottom = 0;
    Mask m = impl_->Render(face, chars, size, pad, inkTop, inkBottom);
    int ox = int(std::lround(cx - m.w / 2.0f));
    // Centres on the ink rather than the line box: ink rows 10 to 30 with cy 50 put the mask's top
    // at 30.
    int oy = int(std::lround(cy - (inkTop + inkBottom) / 2.0f));
    Mask body = m;
    if (style.outlineWidth > 0) {
        Mask outer = Dilate(m, style.outlineWidth);
        // The shadow takes the widened shape and goes first, so outline and fill cover it.
        if (style.shadow > 0)
            canvas.BlendMask(outer.a, outer.w, outer.h, ox, oy + int(style.shadow), Solid({0, 0, 0, 0.35f}));
        canvas.BlendMask(outer.a, outer.w, outer.h, ox, oy, Solid(style.outline));
    } else if (style.shadow > 0) {
        canvas.BlendMask(m.a, m.w, m.h, ox, oy + int(style.shadow), Solid({0, 0, 0, 0.35f}));
    }
    canvas.BlendMask(body.a, body.w, body.h, ox, oy, style.fill);
}

}  // namespace assetgen
