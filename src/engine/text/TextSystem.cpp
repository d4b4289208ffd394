/*
 * Builds the shared text services as one process-wide object and counts characters the fonts
 * cannot cover. The default language lives in a separate static, so reading or setting it
 * constructs none of the services. A coverage check splits each sample into script runs, picks the
 * fallback chain for each run's script, then tests its characters one by one.
 */
#include "engine/text/TextSystem.h"

#include "engine/core/Log.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

std::string& Language() {
    static std::string language = "en";
    return language;
}

}  // namespace

TextSystem& TextSystem::Instance() {
    static TextSystem system;
    return system;
}

// Members initialise in declaration order, and each takes references to earlier ones, so
// reordering the fields in the class would hand out unconstructed objects.
TextSystem::TextSystem()
    : fonts_(FontLibrary::Instance()), shaper_(fonts_), atlas_(fonts_), layout_(shaper_, atlas_), renderer_(atlas_) {}

void TextSystem::SetDefaultLanguage(std::string language) { Language() = std::move(language); }
const std::string& TextSystem::DefaultLanguage() { return Language(); }

int TextSystem::CountUncovered(FontLibrary& fonts, std::string_view text, std::string_view language) {
    int missing = 0;
    for (const ScriptRun& run : TextShaper::Itemise(text, 0, text.size())) {
        const FontChain& chain = fonts.Chain(run.script, language, false);
        for (size_t at = run.begin; at < run.end;) {
            // A malformed byte arrives as U+FFFD with length 1, so it is tested too and the loop
            // still advances.
            const utf8::Decoded d = utf8::Decode(text, at);
            at += d.length;
            if (d.codepoint >= 0x20 && !fonts.Covers(chain, d.codepoint)) ++missing;
        }
    }
    return missing;
}

int TextSystem::CheckCoverage(const std::vector<TextSample>& samples) {
    int missing = 0;
    for (const TextSample& sample : samples) {
        const int count = CountUncovered(fonts_, sample.text, sample.language);
        if (count > 0) {
            Log::Error("TextSystem: {} glyphs of the '{}' sample have no font; is fonts-noto-core/-cjk installed?",
                       count, sample.language);
        }
        missing += count;
    }
    return missing;
}

}  // namespace engine
