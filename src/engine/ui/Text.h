#pragma once
// A label: a (rich) string laid out in the object's rectangle. Sizes are canvas units; the
// glyphs are rasterised at canvas size and scaled with the canvas.
//
// Rich text tags (when `richText`): <color=#RRGGBB>, <size=40>, <b>. `maxVisibleCharacters`
// shows only the first characters in place (a typewriter); -1 shows all.
//
// Best fit (`bestFit`): the text takes the largest whole size in [minSize, maxSize] at which it
// fits its rectangle; with `wrap` it breaks into more lines first where the box is tall enough,
// so a long translation wraps before it shrinks. Set maxSize to fontSize for a label that only
// ever shrinks; minSize is the floor, below which it overflows (LayoutFor(size).fits says so).
// Laid out with the engine's shared text services (TextSystem).
//
// Prefab fields: { "type": "Text", "text": "...", "fontSize": 40, "color": "#FFFFFF",
//   "alignment": "MiddleCenter" (Upper|Middle|Lower + Left|Center|Right), "wrap": true,
//   "bestFit": false, "minSize": 10, "maxSize": 72, "richText": true, "bold": false,
//   "lineSpacing": 1, "outlineWidth": 0, "outlineColor": "#000000", "shadowOffset": [0, 0]
//   (canvas units, x right, y down), "shadowColor": [0,0,0,0.5], "maxVisibleCharacters": -1,
//   "language": "" (the default), "raycastTarget": false }
#include "engine/scene/Interaction.h"
#include "engine/scene/RectTransform.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

#include <optional>
#include <string>

namespace engine::ui {

class Text : public Graphic, public TextDisplay {
    ENGINE_COMPONENT(Text)
public:
    std::string text;
    float fontSize = 40.0f;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wrap = true;
    bool bestFit = false;
    float minSize = 10.0f;
    float maxSize = 72.0f;
    bool richText = true;
    bool bold = false;
    float lineSpacing = 1.0f;
    float outlineWidth = 0.0f;
    Color outlineColor = Color::Black();
    Vec2 shadowOffset{0.0f, 0.0f};
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    int maxVisibleCharacters = -1;
    std::string language;  // empty: TextSystem::DefaultLanguage()

    Text() { raycastTarget = false; }  // labels let the pointer through to what they label
    Text(const Text& other) = default;

    void SetText(std::string value) { text = std::move(value); }
    // The plain text shown: tags removed, cut at maxVisibleCharacters.
    std::string DisplayedText() const override;
    // Characters of the plain text (where a typewriter ends).
    int CharacterCount() const;

    // Lays the text out for a rectangle of this size (canvas units) and returns the result;
    // cached until a field, the size or the glyph atlas changes. Needs the system's fonts.
    const TextLayoutResult& LayoutFor(Vec2 size);
    // Where a caret after the last character goes, in canvas units from the rectangle's
    // top-left corner (x right, y down): its top and its height. From the last layout.
    Rect CaretPlace() const;

    void PrepareLayout(const UiNode& node);
    void Draw(UiDrawContext& context) override;
    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;

private:
    TextLayoutDef MakeDef(Vec2 size) const;
    bool LastLayoutHolds(Vec2 size) const;

    std::optional<TextLayoutDef> lastDef_;
    TextLayoutResult last_;
    Vec2 lastAtlasSize_{0.0f};
};

}  // namespace engine::ui
