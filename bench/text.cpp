// Text costs: shaping and laying out a panel's worth of labels (a title, wrapped descriptions,
// buttons, amounts with rich tags, in four scripts) with the glyph atlas warm, as a panel that
// lays its text out again every frame would; and with a fresh atlas, as the first frame does.
// The baseline, measured in the same run, is the naive loop: every character loaded and
// rendered by FreeType on its own, no shaping, no cache.
#include "engine/core/Log.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextShaper.h"
#include "engine/text/Utf8.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct Label {
    const char* language;
    const char* text;
    float width;
    float size;
};

const std::vector<Label>& Panel() {
    static const std::vector<Label> labels = {
        {"en", "<b>CASH OUT</b>", 600, 64},
        {"en", "Collect <color=#FFD200>$100.00</color> to request your first payout. Reviews take up to 3 days.", 800, 36},
        {"en", "Watch a video to get <size=48>x3</size> coins!", 800, 40},
        {"ja", "タップしてコインを落とそう！大当たりで賞金をゲット。毎日ログインしてボーナスを受け取ろう。", 800, 36},
        {"hi", "सिक्के गिराने के लिए टैप करें! क्षमा करें, प्रश्न पूछें और इनाम जीतें।", 800, 36},
        {"ru", "Нажмите, чтобы бросить монеты! Ещё больше призов — каждый день.", 800, 36},
        {"en", "CLAIM", 300, 48},
        {"en", "No, thanks", 300, 32},
        {"en", "<color=green>+1,250</color> gold", 400, 40},
        {"ko", "탭하여 동전을 떨어뜨리세요! 큰 상금을 받으세요.", 800, 36},
    };
    return labels;
}

size_t LayOutPanel(TextLayout& layout) {
    size_t quads = 0;
    for (const Label& label : Panel()) {
        TextLayoutDef def;
        def.text = label.text;
        def.language = label.language;
        def.width = label.width;
        def.fontSize = label.size;
        def.hAlign = HAlign::Center;
        quads += layout.Layout(def).quads.size();
    }
    return quads;
}

void BM_PanelLayoutWarmAtlas(benchmark::State& state) {
    TextShaper shaper(FontLibrary::Instance());
    GlyphAtlas atlas(FontLibrary::Instance());
    TextLayout layout(shaper, atlas);
    LayOutPanel(layout);
    for (auto _ : state) benchmark::DoNotOptimize(LayOutPanel(layout));
}

void BM_PanelLayoutColdAtlas(benchmark::State& state) {
    TextShaper shaper(FontLibrary::Instance());
    for (auto _ : state) {
        GlyphAtlas atlas(FontLibrary::Instance());
        TextLayout layout(shaper, atlas);
        benchmark::DoNotOptimize(LayOutPanel(layout));
    }
}

// The naive way: one FreeType load and render per character, the face picked by its script,
// the pen moved by the unshaped advance. Tags are left in (it knows nothing of them).
void BM_NaivePerCharFreeType(benchmark::State& state) {
    FontLibrary& fonts = FontLibrary::Instance();
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    for (auto _ : state) {
        float pen = 0;
        for (const Label& label : Panel()) {
            const std::string_view text = label.text;
            for (size_t at = 0; at < text.size();) {
                const utf8::Decoded d = utf8::Decode(text, at);
                at += d.length;
                const int first = fonts.FirstFace(fonts.Chain(hb_unicode_script(unicode, d.codepoint), label.language, false));
                if (first < 0) continue;
                FT_Face face = fonts.Face(first).ft;
                FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(label.size));
                if (FT_Load_Char(face, d.codepoint, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
                    pen += static_cast<float>(face->glyph->advance.x) / 64.0f;
                    benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
                }
            }
        }
        benchmark::DoNotOptimize(pen);
    }
}

BENCHMARK(BM_PanelLayoutWarmAtlas)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PanelLayoutColdAtlas)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NaivePerCharFreeType)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    Log::SetOutputEnabled(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& t = reporter.times;
    const auto naive = t.find("BM_NaivePerCharFreeType");
    if (naive == t.end() || naive->second <= 0) return 0;
    std::printf("\n%-60s %10s\n", "ratio against the naive per-character FreeType loop", "x");
    for (const char* name : {"BM_PanelLayoutWarmAtlas", "BM_PanelLayoutColdAtlas"}) {
        if (auto it = t.find(name); it != t.end()) {
            std::printf("%-60s %10.3f\n", name, it->second / naive->second);
        }
    }
    return 0;
}
