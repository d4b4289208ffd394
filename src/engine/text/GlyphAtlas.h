#pragma once
// Glyph bitmaps rasterised by FreeType and packed into one CPU image of coverage bytes (R8).
//
// A glyph is rasterised once per (face, glyph, pixel size, bold, outline width) and kept. An
// outline is not a second channel: it is its own coverage bitmap (the glyph dilated by the
// FreeType stroker), drawn under the fill in the outline colour, so one R8 texture and one
// "colour times coverage" shader draw plain, outlined and shadowed text alike.
//
// Packing follows a skyline: each glyph goes where its top edge ends lowest (then leftmost) on
// the outline of what is packed, so glyphs of many sizes share rows instead of each size opening
// a row of its own across the whole width. When the image is full it doubles (the side that is shorter) up to
// `maxSize`; pixel rectangles of packed glyphs never move, but UVs must be taken from the
// current size. When even the largest image is full, every glyph is dropped and `Generation()`
// grows: positions taken before are stale and the text must be laid out again.
//
// `Dirty()` is the rectangle written since the last `ClearDirty()`: the part to upload. After a
// growth it is the whole image.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

class FontLibrary;

struct GlyphKey {
    int fontIndex = -1;
    uint32_t glyphId = 0;
    int pixelSize = 0;
    bool bold = false;     // emboldened when the face itself is not bold
    int outline = 0;       // stroke radius in pixels; 0 is the fill
    bool operator==(const GlyphKey&) const = default;
};

struct AtlasGlyph {
    // Where the bitmap sits in the atlas, in pixels; an empty glyph (a space) has no size.
    int x = 0, y = 0, width = 0, height = 0;
    // From the glyph origin on the baseline to the bitmap's top-left: right and UP.
    int left = 0, top = 0;
};

struct AtlasRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct GlyphAtlasDef {
    int initialSize = 512;
    int maxSize = 4096;
    int padding = 1;  // empty pixels around each glyph, so linear filtering does not bleed
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(FontLibrary& fonts, const GlyphAtlasDef& def = {});

    // The glyph's place in the atlas, rasterised on first use. A glyph FreeType cannot draw
    // (or that does not fit even an empty atlas) comes back empty, with a log line.
    AtlasGlyph Get(const GlyphKey& key);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }  // rows from the top

    std::optional<AtlasRect> Dirty() const;
    void ClearDirty();

    uint32_t Generation() const { return generation_; }
    int CachedCount() const { return static_cast<int>(glyphs_.size()); }
    int RasterisedCount() const { return rasterised_; }  // FreeType renders since creation

private:
    struct KeyHash {
        size_t operator()(const GlyphKey& k) const;
    };
    // The skyline: over [x, x + width) everything from row y down is free. Left to right, no gaps,
    // covering the whole width.
    struct Segment {
        int x = 0, y = 0, width = 0;
    };
    struct Bitmap {
        int width = 0, height = 0, left = 0, top = 0;
        std::vector<uint8_t> coverage;
    };

    bool Rasterise(const GlyphKey& key, Bitmap& out);
    bool Place(int width, int height, int& x, int& y);
    bool FindPlace(int width, int height, int& x, int& y) const;
    void Occupy(int x, int y, int width, int height);
    bool Grow();
    void Reset();
    void MarkDirty(int x, int y, int width, int height);

    FontLibrary& fonts_;
    GlyphAtlasDef def_;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    std::vector<Segment> skyline_;
    std::unordered_map<GlyphKey, AtlasGlyph, KeyHash> glyphs_;
    int dirtyX0_ = 0, dirtyY0_ = 0, dirtyX1_ = 0, dirtyY1_ = 0;  // empty when x1 <= x0
    uint32_t generation_ = 0;
    int rasterised_ = 0;
};

}  // namespace engine
