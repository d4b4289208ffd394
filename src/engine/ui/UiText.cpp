/*
 * Holds the shared text objects and copies the glyph atlas to a texture on request. They live in a
 * static built on first use, while the default language has its own static, so setting it loads no
 * fonts.
 */
#include "engine/ui/UiText.h"

#include "engine/text/FontLibrary.h"
#include "engine/text/TextShaper.h"

#include <vector>

namespace engine::ui {
namespace {

struct TextSystem {
    TextShaper shaper{FontLibrary::Instance()};
    GlyphAtlas atlas{FontLibrary::Instance(), GlyphAtlasDef{.initialSize = 1024, .maxSize = 4096}};
    // Declared after the shaper and atlas because it is built from them.
    TextLayout layout{shaper, atlas};
    std::shared_ptr<Texture> texture;
};

TextSystem& Sys() {
    static TextSystem system;
    return system;
}

std::string& Language() {
    static std::string language = "en";
    return language;
}

}  // namespace

TextLayout& UiText::Layout() { return Sys().layout; }
GlyphAtlas& UiText::Atlas() { return Sys().atlas; }

Texture* UiText::SyncTexture() {
    auto& s = Sys();
    GlyphAtlas& a = s.atlas;
    // A new or resized atlas needs a new texture, so pointers returned earlier must not be kept.
    // All pixels go up at once, which covers the dirty area too.
    if (!s.texture || s.texture->width() != a.Width() || s.texture->height() != a.Height()) {
        s.texture = Texture::Create({.width = a.Width(), .height = a.Height(), .format = TextureFormat::R8},
                                    a.Pixels().data());
        a.ClearDirty();
        return s.texture.get();
    }
    if (auto d = a.Dirty(); d && d->width > 0 && d->height > 0) {
        std::vector<uint8_t> rows(static_cast<size_t>(d->width) * static_cast<size_t>(d->height));
        for (int y = 0; y < d->height; ++y) {
            // Atlas rows lie Width() bytes apart, while the upload buffer is packed. With width
            // 1024, a rectangle at x 10, y 2 starts at byte 2058 and its next row at 3082.
            const uint8_t* src = a.Pixels().data() + static_cast<size_t>(d->y + y) * a.Width() + d->x;
            std::copy(src, src + d->width, rows.begin() + static_cast<ptrdiff_t>(y) * d->width);
        }
        s.texture->Update(d->x, d->y, d->width, d->height, rows.data());
        a.ClearDirty();
    }
    return s.texture.get();
}

void UiText::SetDefaultLanguage(std::string language) { Language() = std::move(language); }
const std::string& UiText::DefaultLanguage() { return Language(); }

}  // namespace engine::ui
