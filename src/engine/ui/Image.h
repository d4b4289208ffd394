#pragma once
// A sprite ("Atlas/sprite") or, with no sprite, a plain rectangle of `color`. Drawn simple
// (stretched), sliced (9-slice: corners keep their size, edges and centre stretch) or filled
// (a progress bar or a radial cool-down, showing `fillAmount` of the picture from `fillOrigin`).
//
// The quads are kept from frame to frame and made again only when what shapes them changes (the
// sprite, the way of drawing, the fill, the rectangle's size): a move, a turn, a scale or a new
// colour only places or tints the same quads. The fields stay plain to write; the check is a
// comparison of those few values each frame.
//
// Prefab fields: { "type": "Image", "sprite": "Common/btn_green", "color": "#FFFFFFFF",
//   "imageType": "Simple" | "Sliced" | "Filled", "fillMethod": "Horizontal" | "Vertical" |
//   "Radial360", "fillOrigin": 0, "fillAmount": 1, "fillClockwise": true,
//   "preserveAspect": false, "fillCenter": true, "raycastTarget": true }
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageGeometry.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine::ui {

struct UiSprite;

enum class ImageType { Simple, Sliced, Filled };

class Image : public Graphic {
    ENGINE_COMPONENT(Image)
public:
    std::string sprite;  // "Atlas/sprite"; empty = plain colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool preserveAspect = false;
    bool fillCenter = true;

    Image() = default;
    Image(const Image& other) = default;

    void SetSprite(std::string name) { sprite = std::move(name); }
    // Sizes the object's rectangle to the sprite's pixels (one canvas unit each).
    void SetNativeSize();
    // The sprite, or null (plain colour, or a name that does not resolve).
    const UiSprite* ResolvedSprite() const;

    // The quads for a rectangle, with the sprite's UVs; `borderScale` scales slice borders (sprite
    // pixels to the rectangle's units).
    UiQuads Geometry(const Rect& rect, float borderScale = 1.0f) const;
    // How many times the kept quads were made (they are made again only when they must).
    int geometryBuilds() const { return geometryBuilds_; }

    void Draw(UiDrawContext& context) override;
    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;

private:
    // Everything the quads depend on; the rectangle by its size (they are kept at the origin).
    struct GeometryKey {
        const UiSprite* sprite = nullptr;
        uint32_t spriteGeneration = 0;
        ImageType type = ImageType::Simple;
        FillMethod fillMethod = FillMethod::Horizontal;
        int fillOrigin = 0;
        float fillAmount = 0.0f;
        bool fillClockwise = true, preserveAspect = false, fillCenter = true;
        Vec2 size{0.0f};
        bool operator==(const GeometryKey&) const = default;
    };
    const UiQuads& KeptGeometry(const UiSprite* sprite, Vec2 size);

    // The sprite the name resolved to, kept while the name and the sprite cache stay the same.
    mutable std::string resolvedName_;
    mutable const UiSprite* resolved_ = nullptr;
    mutable uint32_t resolvedGeneration_ = 0;
    mutable bool resolvedOnce_ = false;
    std::optional<GeometryKey> geometryKey_;
    UiQuads geometry_;
    int geometryBuilds_ = 0;
};

}  // namespace engine::ui
