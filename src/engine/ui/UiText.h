#pragma once
// The text machinery every Text shares: the system's fonts, one shaper, one glyph atlas and
// its copy on the GPU. Made on first use, so a headless run that never draws never loads a font.
#include "engine/render/Texture.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"

#include <memory>
#include <string>

namespace engine::ui {

class UiText {
public:
    static TextLayout& Layout();
    static GlyphAtlas& Atlas();
    // The atlas as a texture, with what was rasterised since the last call uploaded. Call after
    // laying out a frame's texts and before drawing them.
    static Texture* SyncTexture();

    // The language texts are laid out in when a Text names none (picks the CJK face).
    static void SetDefaultLanguage(std::string language);
    static const std::string& DefaultLanguage();
};

}  // namespace engine::ui
