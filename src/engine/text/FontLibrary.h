#pragma once
// The fonts of the system, found with fontconfig: one primary face per script (Noto Sans for
// Latin and Cyrillic, Noto Sans Devanagari, Noto Sans CJK with the face of the text's language),
// their bold faces, and the fallback chain the shaper walks when a face lacks a glyph.
//
// Faces are numbered in the order they were first asked for; that number is the `fontIndex` of
// a shaped glyph and the glyph atlas's key. A face is loaded once, by FreeType for rasterising and
// by HarfBuzz for shaping, and lives as long as the library. A fallback face is opened only when
// a text first needs a glyph the faces before it lack: English text never opens the CJK faces
// (each one costs megabytes of tables and mapped file).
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
struct _FcPattern;
struct _FcCharSet;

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

// The families a run of one script tries, best first, and the faces opened for them so far.
struct FontChain {
    std::vector<std::string> families;
    bool bold = false;
    std::vector<int> faces;  // per family once looked up: the face, or -1 (not installed, or met earlier)
    bool reportedEmpty = false;
};

class FontLibrary {
public:
    // The process-wide library the UI draws with.
    static FontLibrary& Instance();

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The chain for a run of `script` (an ISO 15924 tag as HarfBuzz spells it, e.g.
    // HB_SCRIPT_LATIN) in `language`. Every known family follows the primary one, so a Latin
    // digit in a Devanagari run or a kanji in a Korean run still finds its glyph. Opens no font.
    FontChain& Chain(uint32_t script, std::string_view language, bool bold);
    // The face of the chain's family at `level`, opened on first use; -1 when that family is not
    // installed or is a face an earlier level already has.
    int ChainFace(FontChain& chain, size_t level);
    // The first level at or after `from` with a face of its own; -1 when none is left.
    int NextLevel(FontChain& chain, size_t from);
    // The chain's first face; -1 (logged once per chain) when the system has no usable font at all.
    int FirstFace(FontChain& chain);
    // Whether a face of the chain, or failing them any font of the system, has `codepoint`, by
    // fontconfig's character sets: opens no font.
    bool Covers(const FontChain& chain, char32_t codepoint);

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
    // fontconfig's best match for `pattern` (consumed), or null; the caller destroys it.
    static _FcPattern* Match(_FcPattern* pattern);
    static _FcPattern* MatchFamily(const std::string& family, bool bold);
    // The font fontconfig offers for `codepoint` when it really covers it, or null (caller destroys).
    static _FcPattern* MatchCovering(char32_t codepoint, bool bold);
    bool FamilyCovers(const std::string& family, bool bold, char32_t codepoint);

    FT_LibraryRec_* ft_ = nullptr;
    std::vector<std::unique_ptr<FontFace>> faces_;
    std::unordered_map<std::string, int> byFile_;     // "path#index" -> face
    std::unordered_map<std::string, int> byFamily_;   // "family|bold" -> face or -1
    std::unordered_map<std::string, FontChain> chains_;  // nodes stay put: callers hold references
    std::unordered_map<uint64_t, int> systemFallback_;
    std::unordered_map<std::string, _FcCharSet*> familyCharsets_;  // "family|bold"; null: not installed
    std::unordered_map<uint64_t, bool> systemCovers_;
};

}  // namespace engine
