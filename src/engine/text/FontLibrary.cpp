/*
 * Finds fonts through fontconfig and opens each as a FreeType face with a HarfBuzz font, known to
 * callers by an index. Chain gives an ordered list of families for a script, language and weight,
 * ChainFace opens them one level at a time, and SystemFallbackFor looks for an installed font by a
 * single codepoint. Results are cached, failures included, so a missing font is not searched for
 * on each request. Coverage is answered from fontconfig's character sets without opening a font.
 */
#include "engine/text/FontLibrary.h"

#include "engine/core/Log.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

constexpr const char* kLatinFamily = "Noto Sans";
constexpr const char* kDevanagariFamily = "Noto Sans Devanagari";

// Also turns '_' into '-', so that "zh_TW" and "zh-tw" compare equal. The cast to unsigned char is
// needed because tolower is undefined for most negative values.
std::string Lowercase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::replace(out.begin(), out.end(), '_', '-');
    return out;
}

bool IsCjkScript(uint32_t script) {
    return script == HB_SCRIPT_HAN || script == HB_SCRIPT_HIRAGANA || script == HB_SCRIPT_KATAKANA ||
           script == HB_SCRIPT_HANGUL || script == HB_SCRIPT_BOPOMOFO;
}

// The CJK face for a run when the language does not choose one.
std::string CjkFamilyForScript(uint32_t script) {
    if (script == HB_SCRIPT_HANGUL) return "Noto Sans CJK KR";
    if (script == HB_SCRIPT_BOPOMOFO) return "Noto Sans CJK TC";
    if (script == HB_SCRIPT_HAN) return "Noto Sans CJK SC";
    // Kana ends up here, and so do scripts that are not CJK, for which Chain puts this family
    // last.
    return "Noto Sans CJK JP";
}

bool FamilyMatches(FcPattern* font, const std::string& family) {
    // A font can carry several family names, for example in different languages, so they are tried
    // until the index runs out. The strings belong to the pattern and are not freed here.
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (Lowercase(reinterpret_cast<const char*>(name)) == Lowercase(family)) return true;
    }
    return false;
}

// The key of a family at a weight in the per-family caches.
std::string FamilyKey(const std::string& family, bool bold) { return family + (bold ? "|bold" : "|regular"); }

}  // namespace

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    if (FT_Init_FreeType(&ft_) != 0) {
        Log::Error("FontLibrary: FreeType did not start; text will not draw");
        ft_ = nullptr;
    }
    if (!FcInit()) Log::Error("FontLibrary: fontconfig did not start; no system font can be found");
}

FontLibrary::~FontLibrary() {
    for (auto& [key, charset] : familyCharsets_)
        if (charset) FcCharSetDestroy(charset);
    for (auto& face : faces_) {
        if (face->hb) hb_font_destroy(face->hb);
        if (face->ft) FT_Done_Face(face->ft);
    }
    faces_.clear();
    // Has to come last: closing the library also frees faces still open, so FT_Done_Face could not
    // follow it.
    if (ft_) FT_Done_FreeType(ft_);
}

const FontFace& FontLibrary::Face(int index) const {
    // at() throws for -1, which turns into a huge size_t, so callers check the index first. Each
    // face is allocated by itself, so the reference stays valid when the vector grows.
    return *faces_.at(static_cast<size_t>(index));
}

std::string FontLibrary::CjkFamilyForLanguage(std::string_view language) {
    const std::string tag = Lowercase(language);
    // Matches whole leading subtags: "ja" and "ja-jp" pass for "ja", "jav" does not.
    const auto is = [&](std::string_view prefix) {
        return tag == prefix || (tag.size() > prefix.size() && tag.compare(0, prefix.size(), prefix) == 0 &&
                                 tag[prefix.size()] == '-');
    };
    if (is("ja")) return "Noto Sans CJK JP";
    if (is("ko")) return "Noto Sans CJK KR";
    if (is("zh")) {
        // Script subtag first, then the regions that write traditional characters.
        if (tag.find("hant") != std::string::npos) return "Noto Sans CJK TC";
        if (tag.find("hans") != std::string::npos) return "Noto Sans CJK SC";
        if (is("zh-tw") || is("zh-hk") || is("zh-mo")) return "Noto Sans CJK TC";
        return "Noto Sans CJK SC";
    }
    // Empty means the language does not decide, and Chain goes by the script.
    return {};
}

int FontLibrary::AddFontFile(const std::string& path, int faceIndex) {
    const std::string key = path + "#" + std::to_string(faceIndex);
    if (auto it = byFile_.find(key); it != byFile_.end()) return it->second;
    if (!ft_) return -1;

    FT_Face ftFace = nullptr;
    if (FT_New_Face(ft_, path.c_str(), faceIndex, &ftFace) != 0) {
        Log::Warn("FontLibrary: FreeType cannot open face {} of '{}'", faceIndex, path);
        // The failure is stored too, so the file is not tried and the warning not logged again.
        byFile_[key] = -1;
        return -1;
    }
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (!blob) {
        Log::Warn("FontLibrary: HarfBuzz cannot read '{}'", path);
        FT_Done_Face(ftFace);
        byFile_[key] = -1;
        return -1;
    }
    hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(faceIndex));
    // The face holds its own reference to the blob, and the font to the face, so ours are released
    // at once. Destroying the font later frees all three.
    hb_blob_destroy(blob);
    hb_font_t* hbFont = hb_font_create(hbFace);
    hb_face_destroy(hbFace);

    auto face = std::make_unique<FontFace>();
    face->path = path;
    face->faceIndex = faceIndex;
    face->family = ftFace->family_name ? ftFace->family_name : "";
    face->bold = (ftFace->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    // At least 1, as the metrics below are divided by it.
    face->unitsPerEm = std::max(1u, hb_face_get_upem(hb_font_get_face(hbFont)));
    // Shaping happens in font units; callers scale to pixels.
    hb_font_set_scale(hbFont, static_cast<int>(face->unitsPerEm), static_cast<int>(face->unitsPerEm));
    hb_font_extents_t extents{};
    if (hb_font_get_h_extents(hbFont, &extents)) {
        const float em = static_cast<float>(face->unitsPerEm);
        face->ascender = static_cast<float>(extents.ascender) / em;
        // HarfBuzz counts down from the baseline as negative; the field holds a positive part of
        // the em. With 1000 units per em, an ascender of 800 and a descender of -200 become 0.8
        // and 0.2.
        face->descender = static_cast<float>(-extents.descender) / em;
        face->lineGap = static_cast<float>(extents.line_gap) / em;
    }
    face->ft = ftFace;
    face->hb = hbFont;

    // An index is a place in `faces_`, which only grows until the destructor, so it stays valid
    // once handed out.
    const int index = static_cast<int>(faces_.size());
    faces_.push_back(std::move(face));
    byFile_[key] = index;
    return index;
}

// Takes over `pattern` and destroys it; the result may be null and is the caller's to destroy. The
// two substitutions apply the configuration's rules and fill in defaults, which FcFontMatch
// expects to be done beforehand.
FcPattern* FontLibrary::Match(FcPattern* pattern) {
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    return match;
}

FcPattern* FontLibrary::MatchFamily(const std::string& family, bool bold) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    return Match(pattern);
}

int FontLibrary::Resolve(const std::string& family, bool bold, bool acceptOtherFamily) {
    FcPattern* match = MatchFamily(family, bold);
    if (!match) return -1;

    int index = -1;
    FcChar8* file = nullptr;
    int faceIndex = 0;
    // fontconfig always answers with something; only the asked-for family will do, except
    // for the last resort of Latin text.
    if ((acceptOtherFamily || FamilyMatches(match, family)) &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &faceIndex);
        // `file` points into `match`, so it is used before the pattern is destroyed.
        index = AddFontFile(reinterpret_cast<const char*>(file), faceIndex);
        if (index >= 0 && !FamilyMatches(match, family)) {
            Log::Warn("FontLibrary: '{}' is not installed; using '{}' instead", family, Face(index).family);
        }
    }
    FcPatternDestroy(match);
    return index;
}

int FontLibrary::FamilyFace(const std::string& family, bool bold) {
    const std::string key = FamilyKey(family, bold);
    if (auto it = byFamily_.find(key); it != byFamily_.end()) return it->second;
    int index = Resolve(family, bold, false);
    // Only the Latin family takes whatever font the system offers. The others stay at -1, so a
    // chain moves on to its next level.
    if (index < 0 && family == kLatinFamily) index = Resolve("sans-serif", bold, true);
    if (index < 0) Log::Warn("FontLibrary: no font of family '{}' ({})", family, bold ? "bold" : "regular");
    byFamily_[key] = index;
    return index;
}

FontChain& FontLibrary::Chain(uint32_t script, std::string_view language, bool bold) {
    std::string cjk = CjkFamilyForLanguage(language);
    const bool languageChoseCjk = !cjk.empty();
    if (!languageChoseCjk) cjk = CjkFamilyForScript(script);

    // Keyed by the CJK family, not by the language, so "zh-TW" and "zh-HK" share one chain and the
    // faces already found for it.
    const std::string key = std::to_string(script) + "|" + cjk + (bold ? "|bold" : "|regular");
    if (auto it = chains_.find(key); it != chains_.end()) return it->second;

    FontChain chain;
    chain.bold = bold;
    if (script == HB_SCRIPT_DEVANAGARI) chain.families.push_back(kDevanagariFamily);
    else if (IsCjkScript(script)) chain.families.push_back(cjk);
    // May repeat a family: Devanagari text gets Devanagari, Latin, Devanagari, CJK. ChainFace
    // blanks out the repeat.
    chain.families.insert(chain.families.end(), {kLatinFamily, kDevanagariFamily, cjk});
    return chains_[key] = std::move(chain);
}

int FontLibrary::ChainFace(FontChain& chain, size_t level) {
    if (level >= chain.families.size()) return -1;
    // Fills `faces` in step with `families` and only up to `level`, so later fonts are not opened
    // before they are needed.
    while (chain.faces.size() <= level) {
        const size_t at = chain.faces.size();
        const int face = FamilyFace(chain.families[at], chain.bold);
        // A face already in the chain is stored as -1, so that NextLevel does not offer the same
        // font twice.
        const bool earlier = std::find(chain.faces.begin(), chain.faces.end(), face) != chain.faces.end();
        chain.faces.push_back(earlier ? -1 : face);
    }
    return chain.faces[level];
}

int FontLibrary::NextLevel(FontChain& chain, size_t from) {
    for (size_t level = from; level < chain.families.size(); ++level)
        if (ChainFace(chain, level) >= 0) return static_cast<int>(level);
    return -1;
}

int FontLibrary::FirstFace(FontChain& chain) {
    const int level = NextLevel(chain, 0);
    if (level >= 0) return chain.faces[static_cast<size_t>(level)];
    // Reported once per chain, not for each piece of text.
    if (!chain.reportedEmpty) {
        Log::Error("FontLibrary: no font at all for '{}'; text will be blank", chain.families.front());
        chain.reportedEmpty = true;
    }
    return -1;
}

bool FontLibrary::FamilyCovers(const std::string& family, bool bold, char32_t codepoint) {
    const std::string key = FamilyKey(family, bold);
    auto it = familyCharsets_.find(key);
    if (it == familyCharsets_.end()) {
        FcCharSet* charset = nullptr;
        if (FcPattern* match = MatchFamily(family, bold)) {
            // This set belongs to `match`, so the cache keeps a counted copy, which the destructor
            // releases.
            FcCharSet* covered = nullptr;
            if (FamilyMatches(match, family) && FcPatternGetCharSet(match, FC_CHARSET, 0, &covered) == FcResultMatch)
                charset = FcCharSetCopy(covered);
            FcPatternDestroy(match);
        }
        // A null is stored when the family is not installed, and reads as covering nothing.
        it = familyCharsets_.emplace(key, charset).first;
    }
    return it->second && FcCharSetHasChar(it->second, codepoint);
}

bool FontLibrary::Covers(const FontChain& chain, char32_t codepoint) {
    for (const std::string& family : chain.families)
        if (FamilyCovers(family, chain.bold, codepoint)) return true;
    // Codepoint and weight in one number: U+0041 is 65, which gives 130 for regular and 131 for
    // bold.
    const uint64_t key = (static_cast<uint64_t>(codepoint) << 1) | (chain.bold ? 1u : 0u);
    if (auto it = systemCovers_.find(key); it != systemCovers_.end()) return it->second;
    FcPattern* match = MatchCovering(codepoint, chain.bold);
    if (match) FcPatternDestroy(match);
    return systemCovers_[key] = match != nullptr;
}

FcPattern* FontLibrary::MatchCovering(char32_t codepoint, bool bold) {
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* chars = FcCharSetCreate();
    FcCharSetAddChar(chars, codepoint);
    FcPatternAddCharSet(pattern, FC_CHARSET, chars);
    FcCharSetDestroy(chars);
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    FcPattern* match = Match(pattern);
    if (!match) return nullptr;
    // fontconfig answers with its nearest font even when none has the character, so the match's
    // own set is checked. The caller destroys a match that is returned.
    FcCharSet* covered = nullptr;
    if (FcPatternGetCharSet(match, FC_CHARSET, 0, &covered) == FcResultMatch && FcCharSetHasChar(covered, codepoint))
        return match;
    FcPatternDestroy(match);
    return nullptr;
}

int FontLibrary::SystemFallbackFor(char32_t codepoint, bool bold) {
    const uint64_t key = (static_cast<uint64_t>(codepoint) << 1) | (bold ? 1u : 0u);
    if (auto it = systemFallback_.find(key); it != systemFallback_.end()) return it->second;

    int index = -1;
    if (FcPattern* match = MatchCovering(codepoint, bold)) {
        FcChar8* file = nullptr;
        int faceIndex = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &faceIndex);
            // AddFontFile is keyed by file and face, so codepoints found in the same font share
            // one index.
            index = AddFontFile(reinterpret_cast<const char*>(file), faceIndex);
        }
        FcPatternDestroy(match);
    }
    systemFallback_[key] = index;
    return index;
}

}  // namespace engine
