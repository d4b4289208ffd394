/*
 * Lays out a string with the shared text services and draws the resulting glyph quads. LayoutFor
 * keeps the last definition, result and atlas size, and lays out again only when one of its inputs
 * or the atlas generation changes. Draw and CaretPlace only read that cache, so PrepareLayout or
 * LayoutFor has to run before them. Colour and maxVisibleCharacters are applied while drawing,
 * which lets fades and typewriter effects reuse the layout.
 */
#include "engine/ui/Text.h"

#include "engine/core/Log.h"
#include "engine/scene/JsonFields.h"
#include "engine/text/RichText.h"
#include "engine/text/TextSystem.h"
#include "engine/text/Utf8.h"
#include "engine/ui/UiDrawContext.h"

#include <nlohmann/json.hpp>

namespace engine::ui {
namespace {

// Load and Save index these by the numeric values of VAlign and HAlign, so the order must match
// the enums.
const char* const kVNames[] = {"Upper", "Middle", "Lower"};
const char* const kHNames[] = {"Left", "Center", "Right"};

}  // namespace

std::string Text::DisplayedText() const {
    std::string plain = RichText::Parse(text, {}, richText).Plain();
    if (maxVisibleCharacters < 0) return plain;
    size_t at = 0;
    // Steps by whole code points so that a character is never split: with a limit of 2, "é1x" is
    // cut after 3 bytes, giving "é1".
    for (int n = 0; n < maxVisibleCharacters && at < plain.size(); ++n) at += utf8::Decode(plain, at).length;
    return plain.substr(0, at);
}

int Text::CharacterCount() const {
    return static_cast<int>(utf8::CountCodepoints(RichText::Parse(text, {}, richText).Plain()));
}

TextLayoutDef Text::MakeDef(Vec2 size) const {
    TextLayoutDef d;
    d.text = text;
    d.language = language.empty() ? TextSystem::DefaultLanguage() : language;
    // LastLayoutHolds must clamp the same way: a zero width is stored as 1, and comparing it with
    // the raw 0 would force a new layout each time. A field added to this definition also needs a
    // comparison there.
    d.width = std::max(1.0f, size.x);
    d.height = std::max(1.0f, size.y);
    d.fontSize = fontSize;
    d.bold = bold;
    d.color = Color::White();  // the colour is applied when drawing, so a colour tween never lays out again
    d.hAlign = hAlign;
    d.vAlign = vAlign;
    d.wrap = wrap;
    d.lineSpacing = lineSpacing;
    d.richText = richText;
    d.bestFit = bestFit;
    d.minSize = minSize;
    d.maxSize = maxSize;
    d.outlineWidth = outlineWidth;
    d.outlineColor = outlineColor;
    d.shadowOffset = shadowOffset;
    d.shadowColor = shadowColor;
    return d;
}

// Whether the last layout still holds: compared field by field, so a steady frame builds no
// definition (and copies no string) to find that nothing changed.
bool Text::LastLayoutHolds(Vec2 size) const {
    // Nothing has been laid out yet, so there is nothing to compare.
    if (!lastDef_) return false;
    const TextLayoutDef& d = *lastDef_;
    const std::string& lang = language.empty() ? TextSystem::DefaultLanguage() : language;
    return d.text == text && d.language == lang && d.width == std::max(1.0f, size.x) &&
           d.height == std::max(1.0f, size.y) && d.fontSize == fontSize && d.bold == bold && d.hAlign == hAlign &&
           d.vAlign == vAlign && d.wrap == wrap && d.lineSpacing == lineSpacing && d.richText == richText &&
           d.bestFit == bestFit && d.minSize == minSize && d.maxSize == maxSize && d.outlineWidth == outlineWidth &&
           d.outlineColor == outlineColor && d.shadowOffset == shadowOffset && d.shadowColor == shadowColor;
}

// The reference points at last_, which the next new layout overwrites. Measuring with another size
// also replaces what Draw and CaretPlace use, until PrepareLayout runs again.
const TextLayoutResult& Text::LayoutFor(Vec2 size) {
    TextSystem& system = TextSystem::Instance();
    // The generation is checked as well because equal fields do not help once the atlas the quads
    // point into has been replaced.
    if (LastLayoutHolds(size) && last_.atlasGeneration == system.atlas().Generation()) return last_;
    const TextLayoutDef def = MakeDef(size);
    last_ = system.layout().Layout(def);
    lastDef_ = def;
    // Read after the layout, which may itself grow the atlas. Draw needs this size to rescale the
    // stored UVs.
    lastAtlasSize_ = {static_cast<float>(system.atlas().Width()), static_cast<float>(system.atlas().Height())};
    return last_;
}

Rect Text::CaretPlace() const {
    const float lineHeight = (last_.fontSize > 0 ? last_.fontSize : fontSize) * 1.15f;
    if (!lastDef_) return {0.0f, 0.0f, 2.0f, lineHeight};
    // Without lines the alignment alone decides. In a 200 x 100 box at size 40 the line height is
    // 46, so Center and Middle put the caret at x 100, y 27.
    if (last_.lines.empty()) {
        const float w = lastDef_->width, h = lastDef_->height;
        const float x = hAlign == HAlign::Left ? 0.0f : hAlign == HAlign::Center ? w * 0.5f : w;
        const float y = vAlign == VAlign::Top ? 0.0f : vAlign == VAlign::Middle ? (h - lineHeight) * 0.5f : h - lineHeight;
        return {x, y, 2.0f, lineHeight};
    }
    const TextLine& line = last_.lines.back();
    const float size = last_.fontSize;
    // Measured from the baseline of the last line: at size 40 the caret starts 36 above it and
    // ends 10 below, 46 in all.
    return {line.x + line.width, line.baseline - size * 0.9f, 2.0f, size * 1.15f};
}

void Text::PrepareLayout(const UiNode& node) {
    // Draw skips empty text too, so no layout is needed. The size is the local one, before the
    // node's transform.
    if (text.empty()) return;
    LayoutFor({node.frame.local.width, node.frame.local.height});
}

void Text::Draw(UiDrawContext& context) {
    if (text.empty() || !lastDef_) return;
    const UiNode& node = context.node();
    const float alpha = node.alpha;
    const Color base = FinalColor(alpha);
    // Outlines and shadows go as well when the fill is fully transparent, though they have colours
    // of their own.
    if (base.a <= 0.0f) return;
    TextSystem& system = TextSystem::Instance();
    Texture* texture = system.renderer().Sync();
    if (!texture) return;
    GlyphAtlas& atlas = system.atlas();
    // Pixel rectangles of packed glyphs never move when the atlas grows; only UVs rescale.
    const float su = lastAtlasSize_.x / static_cast<float>(atlas.Width());
    // For example, pixel 256 in an atlas 512 wide was stored as u 0.5; at 1024 wide su is 0.5, and
    // u becomes 0.25, still pixel 256.
    const float sv = lastAtlasSize_.y / static_cast<float>(atlas.Height());
    const Rect& r = node.frame.local;
    // Layout y is subtracted from this edge: with r.y -50 and height 100, top is 50 and a glyph
    // edge at y 10 lands at 40.
    const float top = r.y + r.height;
    for (const GlyphQuad& g : last_.quads) {
        // Indices start at 0, so a limit of 3 keeps 0, 1 and 2. Skipping rather than stopping
        // means the quads need not be in character order.
        if (maxVisibleCharacters >= 0 && g.charIndex >= maxVisibleCharacters) continue;
        // Layout pixels (y down from the box's top-left) to the object's space; the node's
        // transform then places (and turns) it on the canvas.
        const float x0 = r.x + g.x0, x1 = r.x + g.x1, y0 = top - g.y0, y1 = top - g.y1;
        UiQuad q;
        q.position = {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}};
        const float u0 = g.u0 * su, u1 = g.u1 * su, v0 = g.v0 * sv, v1 = g.v1 * sv;
        q.uv = {Vec2{u0, v0}, Vec2{u1, v0}, Vec2{u1, v1}, Vec2{u0, v1}};
        // Fills take the text's colour (rich-text colours multiply it); outlines and shadows keep theirs.
        Color c = g.color;
        // base.a already includes the node's alpha; the other layers have to multiply it in
        // themselves, or they would stay visible while the label fades.
        if (g.layer == QuadLayer::Fill) c = {c.r * base.r, c.g * base.g, c.b * base.b, c.a * base.a};
        else c.a *= alpha * tint.a;
        context.Draw(q, node.frame.toCanvas, {0.0f, 0.0f}, c, texture);
    }
}

void Text::Load(const nlohmann::json& f) {
    LoadGraphic(f, "Text");
    json_fields::Read(f, "Text", "text", text);
    json_fields::Read(f, "Text", "fontSize", fontSize);
    if (auto it = f.find("alignment"); it != f.end()) {
        bool ok = false;
        if (it->is_string()) {
            const std::string s = it->get<std::string>();
            // Tries the nine joined names until one matches exactly, case included: v 1 and h 2
            // make "MiddleRight". Without a match both alignments keep their values and the error
            // below is logged.
            for (int v = 0; v < 3 && !ok; ++v)
                for (int h = 0; h < 3 && !ok; ++h)
                    if (s == std::string(kVNames[v]) + kHNames[h]) {
                        vAlign = static_cast<VAlign>(v);
                        hAlign = static_cast<HAlign>(h);
                        ok = true;
                    }
        }
        if (!ok) Log::Error("Text.alignment: {} must be like \"MiddleCenter\" or \"UpperLeft\"", it->dump());
    }
    json_fields::Read(f, "Text", "wrap", wrap);
    json_fields::Read(f, "Text", "bestFit", bestFit);
    json_fields::Read(f, "Text", "minSize", minSize);
    json_fields::Read(f, "Text", "maxSize", maxSize);
    json_fields::Read(f, "Text", "richText", richText);
    json_fields::Read(f, "Text", "bold", bold);
    json_fields::Read(f, "Text", "lineSpacing", lineSpacing);
    json_fields::Read(f, "Text", "outlineWidth", outlineWidth);
    json_fields::ReadColor(f, "Text", "outlineColor", outlineColor);
    // Both entries must be numbers; otherwise the old offset stays.
    if (auto it = f.find("shadowOffset"); it != f.end()) {
        if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
            shadowOffset = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        else
            Log::Error("Text.shadowOffset: {} must be [x, y]", it->dump());
    }
    json_fields::ReadColor(f, "Text", "shadowColor", shadowColor);
    json_fields::Read(f, "Text", "maxVisibleCharacters", maxVisibleCharacters);
    json_fields::Read(f, "Text", "language", language);
}

void Text::Save(nlohmann::json& f) const {
    SaveGraphic(f);
    f["text"] = text;
    f["fontSize"] = fontSize;
    // Built from the same tables Load searches, so a saved alignment reads back as the same pair.
    f["alignment"] = std::string(kVNames[static_cast<int>(vAlign)]) + kHNames[static_cast<int>(hAlign)];
    f["wrap"] = wrap;
    f["bestFit"] = bestFit;
    f["minSize"] = minSize;
    f["maxSize"] = maxSize;
    f["richText"] = richText;
    f["bold"] = bold;
    f["lineSpacing"] = lineSpacing;
    f["outlineWidth"] = outlineWidth;
    f["outlineColor"] = json_fields::ColorJson(outlineColor);
    f["shadowOffset"] = {shadowOffset.x, shadowOffset.y};
    f["shadowColor"] = json_fields::ColorJson(shadowColor);
    f["maxVisibleCharacters"] = maxVisibleCharacters;
    f["language"] = language;
}

}  // namespace engine::ui
