/*
 * Turns a sprite name and the drawing settings into quads and hands them to the draw context. Draw
 * resolves the sprite, takes the quads kept for the frame's size and passes them on with position,
 * transform and colour. One cache holds the sprite lookup, the other the quads. Both compare
 * stored values with the current ones, so a plain write to a public field is noticed at the next
 * draw.
 */
#include "engine/ui/Image.h"

#include "engine/core/Log.h"
#include "engine/scene/JsonFields.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiSprites.h"

#include <nlohmann/json.hpp>

namespace engine::ui {

const UiSprite* Image::ResolvedSprite() const {
    if (sprite.empty()) return nullptr;
    // A failed lookup is kept as well, as null, and is not repeated until the name or the
    // generation changes. `resolvedOnce_` is needed because null therefore cannot mean "not looked
    // up yet".
    if (!resolvedOnce_ || resolvedGeneration_ != UiSprites::Generation() || resolvedName_ != sprite) {
        resolved_ = UiSprites::Find(sprite);
        resolvedName_ = sprite;
        resolvedGeneration_ = UiSprites::Generation();
        resolvedOnce_ = true;
    }
    return resolved_;
}

void Image::SetNativeSize() {
    const UiSprite* s = ResolvedSprite();
    RectTransform* rt = gameObject() ? gameObject()->rectTransform() : nullptr;
    if (!s || !rt) {
        Log::Error("Image::SetNativeSize on '{}': needs a resolvable sprite and a RectTransform",
                   gameObject() ? gameObject()->Path() : std::string("?"));
        return;
    }
    rt->sizeDelta = s->Size();  // the size when the anchors meet in a point
}

UiQuads Image::Geometry(const Rect& rect, float borderScale) const {
    const UiSprite* s = ResolvedSprite();
    // Without a sprite the UVs span the full 0 to 1 range, and the zero size below goes unused,
    // because Sliced then falls back to Simple.
    const Vec4 uv = s ? s->sprite->uv : Vec4{0, 0, 1, 1};
    const Vec2 size = s ? s->Size() : Vec2(0.0f);
    // Sliced ignores preserveAspect, as its stretching middle is meant to fill the whole
    // rectangle.
    const Rect r = preserveAspect && s && type != ImageType::Sliced ? ImageGeometry::PreserveAspect(rect, size) : rect;
    switch (type) {
    case ImageType::Simple: return ImageGeometry::Simple(r, uv);
    case ImageType::Sliced:
        if (!s || !s->HasBorder()) return ImageGeometry::Simple(r, uv);
        return ImageGeometry::Sliced(r, uv, size, s->border, borderScale, fillCenter);
    case ImageType::Filled: return ImageGeometry::Filled(r, uv, fillMethod, fillOrigin, fillAmount, fillClockwise);
    }
    return {};
}

const UiQuads& Image::KeptGeometry(const UiSprite* s, Vec2 size) {
    // The generation is compared beside the pointer, since an equal address alone would not prove
    // that the sprite data is unchanged.
    const GeometryKey key{s,          UiSprites::Generation(), type,           fillMethod, fillOrigin,
                          fillAmount, fillClockwise,           preserveAspect, fillCenter, size};
    if (!geometryKey_ || !(*geometryKey_ == key)) {
        // Built at the origin, so position is no part of the key. Moving a 100 x 40 image reuses
        // its quads, while widening it to 120 builds them again.
        geometry_ = Geometry({0.0f, 0.0f, size.x, size.y});
        geometryKey_ = key;
        ++geometryBuilds_;
    }
    return geometry_;
}

void Image::Draw(UiDrawContext& context) {
    const UiSprite* s = ResolvedSprite();
    if (!sprite.empty() && !s) return;  // logged once by UiSprites; drawing white instead would look like a bug
    const Color c = FinalColor(context.node().alpha);
    // This alpha includes tint and group opacity, so a fully faded image returns before any quads
    // are looked up or built.
    if (c.a <= 0.0f) return;
    const UiFrame& frame = context.node().frame;
    const UiQuads& quads = KeptGeometry(s, {frame.local.width, frame.local.height});
    // The local offset puts the origin-based quads back in place within the frame. A null texture
    // goes with a plain colour.
    context.Draw(quads, frame.toCanvas, {frame.local.x, frame.local.y}, c, s ? s->sprite->texture.get() : nullptr);
}

void Image::Load(const nlohmann::json& f) {
    LoadGraphic(f, "Image");
    json_fields::Read(f, "Image", "sprite", sprite);
    // An unknown word is logged and leaves the type as it was; fillMethod below behaves the same
    // way.
    if (auto it = f.find("imageType"); it != f.end()) {
        if (*it == "Simple") type = ImageType::Simple;
        else if (*it == "Sliced") type = ImageType::Sliced;
        else if (*it == "Filled") type = ImageType::Filled;
        else Log::Error("Image.imageType: {} must be \"Simple\", \"Sliced\" or \"Filled\"", it->dump());
    }
    if (auto it = f.find("fillMethod"); it != f.end()) {
        if (*it == "Horizontal") fillMethod = FillMethod::Horizontal;
        else if (*it == "Vertical") fillMethod = FillMethod::Vertical;
        else if (*it == "Radial360") fillMethod = FillMethod::Radial360;
        else Log::Error("Image.fillMethod: {} must be \"Horizontal\", \"Vertical\" or \"Radial360\"", it->dump());
    }
    json_fields::Read(f, "Image", "fillOrigin", fillOrigin);
    json_fields::Read(f, "Image", "fillAmount", fillAmount);
    json_fields::Read(f, "Image", "fillClockwise", fillClockwise);
    json_fields::Read(f, "Image", "preserveAspect", preserveAspect);
    json_fields::Read(f, "Image", "fillCenter", fillCenter);
}

void Image::Save(nlohmann::json& f) const {
    SaveGraphic(f);
    f["sprite"] = sprite;
    // These words must match the ones Load compares against, or a saved image would not read back.
    f["imageType"] = type == ImageType::Simple ? "Simple" : type == ImageType::Sliced ? "Sliced" : "Filled";
    f["fillMethod"] = fillMethod == FillMethod::Horizontal ? "Horizontal"
                      : fillMethod == FillMethod::Vertical ? "Vertical"
                                                           : "Radial360";
    f["fillOrigin"] = fillOrigin;
    f["fillAmount"] = fillAmount;
    f["fillClockwise"] = fillClockwise;
    f["preserveAspect"] = preserveAspect;
    f["fillCenter"] = fillCenter;
}

}  // namespace engine::ui
