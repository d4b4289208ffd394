#pragma once
// A sprite ("Atlas/sprite") or, with no sprite, a plain rectangle of `color`. Drawn simple
// (stretched), sliced (9-slice: corners keep their size, edges and centre stretch) or filled
// (a progress bar or a radial cool-down, showing `fillAmount` of the picture from `fillOrigin`).
//
// Prefab fields: { "type": "Image", "sprite": "Common/btn_green", "color": "#FFFFFFFF",
//   "imageType": "Simple" | "Sliced" | "Filled", "fillMethod": "Horizontal" | "Vertical" |
//   "Radial360", "fillOrigin": 0, "fillAmount": 1, "fillClockwise": true,
//   "preserveAspect": false, "fillCenter": true, "raycastTarget": true }
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageGeometry.h"

#include <string>
#include <vector>

namespace engine::ui {

struct UiSprite;

enum class ImageType { Simple, Sliced, Filled };

class Image : public Graphic {
    COIN_COMPONENT(Image)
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

    // The quads for a rectangle (canvas units), with the sprite's UVs; `borderScale` scales slice
    // borders (the node's own scale, so a shrunken button keeps its proportions).
    std::vector<UiQuad> Geometry(const Rect& rect, float borderScale = 1.0f) const;

    void Draw(UiDrawContext& context) override;
    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;
};

}  // namespace engine::ui
