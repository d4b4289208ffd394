#pragma once
// The text services the UI shares: the system's fonts, one shaper, one glyph atlas (so every
// label draws from one texture), the layout and the GPU side. Created on first use, so a
// headless run that never draws never loads a font.
//
//   TextSystem& text = TextSystem::Instance();
//   const TextLayoutResult laid = text.layout().Layout(def);
//   text.renderer().Draw(batch, laid, topLeft);
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRenderer.h"
#include "engine/text/TextShaper.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextSample {
    std::string language;  // BCP 47
    std::string text;
};

class TextSystem {
public:
    static TextSystem& Instance();

    FontLibrary& fonts() { return fonts_; }
    TextShaper& shaper() { return shaper_; }
    GlyphAtlas& atlas() { return atlas_; }
    TextLayout& layout() { return layout_; }
    TextRenderer& renderer() { return renderer_; }

    // The language a text is laid out in when it names none (it picks the CJK face). A setting
    // of the process, kept apart from the services so that setting it loads no font.
    static void SetDefaultLanguage(std::string language);
    static const std::string& DefaultLanguage();

    // The startup self-check: logs each sample with characters that no face of its fallback
    // chain, nor any font of the system, has (a font package is missing). Returns how many
    // characters were. It reads fontconfig's character sets and opens no font, so a check of
    // every language costs no face the current language does not draw with.
    int CheckCoverage(const std::vector<TextSample>& samples);
    // Characters of `text` (control characters aside) that no font covers, by that same test.
    static int CountUncovered(FontLibrary& fonts, std::string_view text, std::string_view language);

private:
    TextSystem();

    FontLibrary& fonts_;
    TextShaper shaper_;
    GlyphAtlas atlas_;
    TextLayout layout_;
    TextRenderer renderer_;
};

}  // namespace engine
