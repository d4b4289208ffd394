#pragma once
// The fonts of the system, found with fontconfig: one primary face per script (Noto Sans for
// Latin and Cyrillic, Noto Sans Devanagari, Noto Sans CJK with the face of the text's language),
// their bold faces, and the fallback chain the shaper walks when a face lacks a glyph.
//
// Faces are numbered in the order they were first asked for; that number is the `fontIndex` of
// a shaped glyph and the glyph atlas's key. A face is loaded once, by FreeType for rasterising and
// by HarfBuzz for shaping, and lives as long as the library.
//
// Languages are BCP 47 tags ("en", "ja", "ko", "zh-Hant", "zh-TW", "hi", "fil", ...). They pick
// the CJK face: traditional Chinese uses "Noto Sans CJK TC", Japanese JP, Korean KR, simplified
// Chinese SC; text in another language takes the face its script suggests (kana JP, hangul KR).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;

namespace engine {

struct FontFace {
    std::string path;
    int faceIndex = 0;       // face inside a .ttc collection
    std::string family;      // as fontconfig names it
    bool bold = false;       // a real bold face; a bold request on a regular face is emboldened
    unsigned unitsPerEm = 1000;
    // Per em, from the horizontal header: ascender up, descender down (both positive).
    float ascender = 0.8f;
    float descender = 0.2f;
    float lineGap = 0.0f;
    FT_FaceRec_* ft = nullptr;
    hb_font_t* hb = nullptr;  // scaled to units per em
};

class FontLibrary {
public:
    // The process-wide library the UI draws with.
    static FontLibrary& Instance();

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Faces to try, best first, for a run of `script` (an ISO 15924 tag as HarfBuzz spells it,
    // e.g. HB_SCRIPT_LATIN) in `language`. Every known family follows the primary one, so a
    // Latin digit in a Devanagari run or a kanji in a Korean run still finds its glyph.
    // Empty only when the system has no usable font at all.
    const std::vector<int>& Chain(uint32_t script, std::string_view language, bool bold);

    // A face that fontconfig says covers `codepoint` (symbols, rare scripts), or -1. Cached.
    int SystemFallbackFor(char32_t codepoint, bool bold);

    // The face for a font file; -1 (and a log line) when FreeType or HarfBuzz cannot open it.
    int AddFontFile(const std::string& path, int faceIndex = 0);

    const FontFace& Face(int index) const;
    int FaceCount() const { return static_cast<int>(faces_.size()); }
    FT_LibraryRec_* FreeType() const { return ft_; }

    // "ja" -> "Noto Sans CJK JP", "zh-Hant" -> "... TC"; empty for a language without a CJK face.
    static std::string CjkFamilyForLanguage(std::string_view language);

private:
    int FamilyFace(const std::string& family, bool bold);
    int Resolve(const std::string& family, bool bold, bool acceptOtherFamily);

    FT_LibraryRec_* ft_ = nullptr;
    std::vector<std::unique_ptr<FontFace>> faces_;
    std::unordered_map<std::string, int> byFile_;     // "path#index" -> face
    std::unordered_map<std::string, int> byFamily_;   // "family|bold" -> face or -1
    std::unordered_map<std::string, std::vector<int>> chains_;
    std::unordered_map<uint64_t, int> systemFallback_;
};

}  // namespace engine
