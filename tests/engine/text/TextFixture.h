#pragma once
// The system's fonts, loaded once for every text test: fontconfig and the CJK collection are
// slow to open, and a library never changes what it found.
#include "engine/core/Log.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextShaper.h"
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::testing {

inline FontLibrary& Fonts() { return FontLibrary::Instance(); }

inline TextShaper& Shaper() {
    static TextShaper shaper(Fonts());
    return shaper;
}

// Every layout test gets a fresh atlas, so cache counts belong to the test.
class TextLayoutTest : public ::testing::Test {
protected:
    GlyphAtlas atlas{Fonts()};
    TextLayout layout{Shaper(), atlas};

    TextLayoutResult Lay(const std::string& text, float width = 0, float height = 0) {
        TextLayoutDef def;
        def.text = text;
        def.width = width;
        def.height = height;
        return layout.Layout(def);
    }
};

inline std::string FamilyOf(const ShapedGlyph& g) { return Fonts().Face(g.fontIndex).family; }

}  // namespace engine::testing
