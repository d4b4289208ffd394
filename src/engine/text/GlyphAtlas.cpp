/*
 * Answers a glyph request from a cache, or renders the glyph into a temporary bitmap, finds it a
 * free spot and copies it into the shared image. Finding the spot may enlarge the image or wipe
 * it, so a lookup that misses the cache can change the image size and make earlier positions
 * stale. Pixels, skyline, glyph map and dirty box describe one state and change together. A caller
 * reads size and generation after its lookups, then uploads the dirty box and clears it.
 */
#include "engine/text/GlyphAtlas.h"

#include "engine/core/Log.h"
#include "engine/text/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

constexpr int kMaxPixelSize = 512;

// Copies a FreeType bitmap (grey or 1-bit, either row order) into top-down coverage bytes.
bool CopyBitmap(const FT_Bitmap& bitmap, std::vector<uint8_t>& out) {
    const int width = static_cast<int>(bitmap.width);
    const int rows = static_cast<int>(bitmap.rows);
    out.assign(static_cast<size_t>(width) * static_cast<size_t>(rows), 0);
    if (width == 0 || rows == 0) return true;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return false;
    const int pitch = bitmap.pitch;
    // With a negative pitch the top row lies last in memory, so the start moves forward by rows -
    // 1 strides. Adding the pitch then steps down the image in both layouts: 3 rows at pitch -8
    // start at byte 16, then 8, then 0.
    const uint8_t* row0 = pitch >= 0 ? bitmap.buffer : bitmap.buffer - pitch * (rows - 1);
    for (int y = 0; y < rows; ++y) {
        const uint8_t* src = row0 + static_cast<ptrdiff_t>(y) * pitch;
        uint8_t* dst = out.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            std::memcpy(dst, src, static_cast<size_t>(width));
        } else {
            // One-bit pixels are packed with the leftmost in the high bit: x = 10 reads byte 1
            // under mask 0x20.
            for (int x = 0; x < width; ++x) dst[x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        }
    }
    return true;
}

}  // namespace

size_t GlyphAtlas::KeyHash::operator()(const GlyphKey& k) const {
    uint64_t h = static_cast<uint64_t>(static_cast<uint32_t>(k.fontIndex));
    h = h * 1000003u ^ k.glyphId;
    h = h * 1000003u ^ static_cast<uint32_t>(k.pixelSize);
    // Radius and bold share one number without colliding: radius 2 gives 4 when regular and 5 when
    // bold.
    h = h * 1000003u ^ static_cast<uint32_t>(k.outline * 2 + (k.bold ? 1 : 0));
    return static_cast<size_t>(h ^ (h >> 29));
}

GlyphAtlas::GlyphAtlas(FontLibrary& fonts, const GlyphAtlasDef& def) : fonts_(fonts), def_(def) {
    if (def_.initialSize < 16 || def_.maxSize < def_.initialSize) {
        Log::Warn("GlyphAtlas: sizes {} .. {} make no atlas; using 512 .. 4096", def_.initialSize, def_.maxSize);
        def_.initialSize = 512;
        def_.maxSize = 4096;
    }
    def_.padding = std::clamp(def_.padding, 0, 8);
    width_ = height_ = def_.initialSize;
    // One byte per pixel, zeroed, since the gaps between glyphs are never written and must read as
    // no coverage.
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
    skyline_.assign(1, Segment{0, 0, width_});
    MarkDirty(0, 0, width_, height_);
}

std::optional<AtlasRect> GlyphAtlas::Dirty() const {
    if (dirtyX1_ <= dirtyX0_ || dirtyY1_ <= dirtyY0_) return std::nullopt;
    return AtlasRect{dirtyX0_, dirtyY0_, dirtyX1_ - dirtyX0_, dirtyY1_ - dirtyY0_};
}

void GlyphAtlas::ClearDirty() { dirtyX0_ = dirtyY0_ = dirtyX1_ = dirtyY1_ = 0; }

void GlyphAtlas::MarkDirty(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return;
    // An empty box is stored as zeros, so merging with it would stretch the result to the image's
    // corner; the first rectangle replaces it instead.
    if (!Dirty()) {
        dirtyX0_ = x;
        dirtyY0_ = y;
        dirtyX1_ = x + width;
        dirtyY1_ = y + height;
        return;
    }
    dirtyX0_ = std::min(dirtyX0_, x);
    dirtyY0_ = std::min(dirtyY0_, y);
    dirtyX1_ = std::max(dirtyX1_, x + width);
    dirtyY1_ = std::max(dirtyY1_, y + height);
}

AtlasGlyph GlyphAtlas::Get(const GlyphKey& key) {
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    // This miss is not cached, so the same key works once the library has opened a face with that
    // number.
    if (key.fontIndex < 0 || key.fontIndex >= fonts_.FaceCount()) {
        Log::Warn("GlyphAtlas: no font {} for glyph {}", key.fontIndex, key.glyphId);
        return {};
    }
    Bitmap bitmap;
    if (!Rasterise(key, bitmap)) {
        // Remember the failure so a broken glyph costs one log line, not one per frame.
        return glyphs_[key] = AtlasGlyph{};
    }
    AtlasGlyph glyph{0, 0, bitmap.width, bitmap.height, bitmap.left, bitmap.top};
    if (bitmap.width > 0 && bitmap.height > 0) {
        // Place may grow or reset the atlas, so the copy below has to read width_ after it, and
        // the glyph is entered in the map only afterwards: a reset would otherwise drop the new
        // entry too.
        if (!Place(bitmap.width, bitmap.height, glyph.x, glyph.y)) {
            Log::Warn("GlyphAtlas: glyph {} at {} px ({}x{}) does not fit a {} px atlas", key.glyphId,
                      key.pixelSize, bitmap.width, bitmap.height, def_.maxSize);
            return {};
        }
        for (int row = 0; row < bitmap.height; ++row) {
            std::memcpy(&pixels_[static_cast<size_t>(glyph.y + row) * static_cast<size_t>(width_) +
                                 static_cast<size_t>(glyph.x)],
                        &bitmap.coverage[static_cast<size_t>(row) * static_cast<size_t>(bitmap.width)],
                        static_cast<size_t>(bitmap.width));
        }
        MarkDirty(glyph.x, glyph.y, glyph.width, glyph.height);
    }
    return glyphs_[key] = glyph;
}

bool GlyphAtlas::Rasterise(const GlyphKey& key, Bitmap& out) {
    const FontFace& font = fonts_.Face(key.fontIndex);
    FT_Face face = font.ft;
    // Sizes outside 1 to 512 are drawn at the nearest limit, though the result stays cached under
    // the size that was asked for.
    const int size = std::clamp(key.pixelSize, 1, kMaxPixelSize);
    // The FreeType face is shared by every size drawn from it, so the size is set again before
    // each load.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0 ||
        FT_Load_Glyph(face, key.glyphId, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) {
        Log::Warn("GlyphAtlas: FreeType cannot load glyph {} of '{}'", key.glyphId, font.family);
        return false;
    }
    ++rasterised_;
    FT_GlyphSlot slot = face->glyph;
    const bool isOutline = slot->format == FT_GLYPH_FORMAT_OUTLINE;
    if (key.bold && !font.bold && isOutline) {
        // The strength FreeType's own synthetic bold uses: a 24th of the em.
        const FT_Pos strength = static_cast<FT_Pos>(size) * 64 / 24;
        // Strength is in 1/64 pixel: at 48 px it is 128, or 2 pixels. Emboldening grows the shape
        // right and up, so moving it back by half keeps it centred on the regular one. This comes
        // before stroking so that an outline follows the bolder shape.
        FT_Outline_EmboldenXY(&slot->outline, strength, strength);
        FT_Outline_Translate(&slot->outline, -strength / 2, -strength / 2);
    }

    if (key.outline > 0 && isOutline) {
        FT_Glyph glyph = nullptr;
        if (FT_Get_Glyph(slot, &glyph) != 0) return false;
        FT_Stroker stroker = nullptr;
        FT_Stroker_New(fonts_.FreeType(), &stroker);
        // The radius is also in 1/64 pixel, so an outline of 2 is passed as 128.
        FT_Stroker_Set(stroker, static_cast<FT_Fixed>(key.outline) * 64, FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
        // The outer border, filled, is the glyph grown by the radius: drawn under the fill it
        // shows as an outline of that width.
        const bool stroked = FT_Glyph_StrokeBorder(&glyph, stroker, false, true) == 0 &&
                             FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true) == 0;
        FT_Stroker_Done(stroker);
        bool copied = false;
        if (stroked) {
            // The cast is valid only after the conversion to a bitmap succeeded. Both calls above
            // replace the glyph they are given, so the single FT_Done_Glyph below frees whichever
            // form is left, on success or failure.
            auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
            copied = CopyBitmap(bitmapGlyph->bitmap, out.coverage);
            out.width = static_cast<int>(bitmapGlyph->bitmap.width);
            out.height = static_cast<int>(bitmapGlyph->bitmap.rows);
            out.left = bitmapGlyph->left;
            out.top = bitmapGlyph->top;
        }
        FT_Done_Glyph(glyph);
        if (!copied) Log::Warn("GlyphAtlas: cannot stroke glyph {} of '{}'", key.glyphId, font.family);
        return copied;
    }

    // Reached by fills, and by glyphs that are not vector outlines, for which a requested stroke
    // is ignored. A space renders to a bitmap without pixels, which counts as success.
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || !CopyBitmap(slot->bitmap, out.coverage)) {
        Log::Warn("GlyphAtlas: FreeType cannot render glyph {} of '{}'", key.glyphId, font.family);
        return false;
    }
    out.width = static_cast<int>(slot->bitmap.width);
    out.height = static_cast<int>(slot->bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    return true;
}

// Bottom-left on the skyline: of the places the (padded) glyph fits, the one whose top edge is
// lowest, then the leftmost. Its rows are the highest skyline point under its span.
bool GlyphAtlas::FindPlace(int width, int height, int& x, int& y) const {
    bool found = false;
    int bestBottom = 0;
    for (size_t i = 0; i < skyline_.size(); ++i) {
        const int left = skyline_[i].x;
        // Segments run left to right, so once one start leaves too little room, the later ones do
        // too. The extra padding keeps the right margin empty, as the size passed in holds only
        // the left and top padding.
        if (left + width + def_.padding > width_) break;
        int top = 0;
        for (size_t j = i; j < skyline_.size() && skyline_[j].x < left + width; ++j) top = std::max(top, skyline_[j].y);
        const int bottom = top + height;
        // Requiring a strictly smaller bottom keeps the leftmost of equal places.
        if (bottom + def_.padding > height_ || (found && bottom >= bestBottom)) continue;
        found = true;
        bestBottom = bottom;
        x = left;
        y = top;
    }
    return found;
}

// Raises the skyline to y + height over [x, x + width).
void GlyphAtlas::Occupy(int x, int y, int width, int height) {
    const int right = x + width;
    std::vector<Segment> next;
    next.reserve(skyline_.size() + 2);
    for (const Segment& s : skyline_) {
        const int end = s.x + s.width;
        if (end <= x || s.x >= right) {
            next.push_back(s);
            continue;
        }
        if (s.x < x) next.push_back({s.x, s.y, x - s.x});
        // Just one overlapping segment starts at or before x, so the raised piece is added once.
        // Occupying 11 by 13 at the corner of a flat 512 skyline leaves {0, 13, 11} and {11, 0,
        // 501}. Lower gaps under the raised piece are given up.
        if (s.x <= x) next.push_back({x, y + height, width});
        if (end > right) next.push_back({right, s.y, end - right});
    }
    // Neighbours at one height are one segment, so the search stays short.
    skyline_.clear();
    for (const Segment& s : next) {
        if (!skyline_.empty() && skyline_.back().y == s.y) skyline_.back().width += s.width;
        else skyline_.push_back(s);
    }
}

bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    const int w = width + def_.padding;
    const int h = height + def_.padding;
    // A glyph too large even for the biggest atlas is refused here, before it can force growth or
    // wipe the others. With padding 1 and a 4096 limit, the largest side is 4094.
    if (w + def_.padding > def_.maxSize || h + def_.padding > def_.maxSize) return false;
    for (int attempt = 0; attempt < 64; ++attempt) {
        int left = 0, top = 0;
        if (FindPlace(w, h, left, top)) {
            Occupy(left, top, w, h);
            x = left + def_.padding;
            y = top + def_.padding;
            return true;
        }
        // Each failed try enlarges the image, and only at full size are the glyphs dropped. From
        // 512 to 4096 that is six doublings, then one reset, after which the empty image has room.
        if (!Grow()) Reset();
    }
    return false;
}

bool GlyphAtlas::Grow() {
    if (width_ >= def_.maxSize && height_ >= def_.maxSize) return false;
    // Width goes first when the sides are equal: 512x512 becomes 1024x512, then 1024x1024.
    const int newWidth = width_ <= height_ && width_ < def_.maxSize ? std::min(width_ * 2, def_.maxSize) : width_;
    const int newHeight = newWidth == width_ ? std::min(height_ * 2, def_.maxSize) : height_;
    std::vector<uint8_t> grown(static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight), 0);
    // Rows are copied one by one because a wider image has a longer stride; positions in pixels
    // stay the same.
    for (int row = 0; row < height_; ++row) {
        std::memcpy(&grown[static_cast<size_t>(row) * static_cast<size_t>(newWidth)],
                    &pixels_[static_cast<size_t>(row) * static_cast<size_t>(width_)], static_cast<size_t>(width_));
    }
    pixels_ = std::move(grown);
    // New columns are free from row 0 and join the last segment if it is also at 0. Added height
    // needs no change, since each segment is already open downward. This must run while width_
    // still holds the old value.
    if (newWidth > width_) {
        if (skyline_.back().y == 0) skyline_.back().width += newWidth - width_;
        else skyline_.push_back({width_, 0, newWidth - width_});
    }
    width_ = newWidth;
    height_ = newHeight;
    MarkDirty(0, 0, width_, height_);  // the texture is made again at the new size
    return true;
}

void GlyphAtlas::Reset() {
    Log::Info("GlyphAtlas: {}x{} is full; dropping {} glyphs", width_, height_, glyphs_.size());
    glyphs_.clear();
    skyline_.assign(1, Segment{0, 0, width_});
    std::fill(pixels_.begin(), pixels_.end(), 0);
    MarkDirty(0, 0, width_, height_);
    // The size is kept, so this counter is what tells callers that their stored positions no
    // longer hold.
    ++generation_;
}

}  // namespace engine
