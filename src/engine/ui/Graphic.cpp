/*
 * Supplies the rectangle hit test, colour product and saved fields that concrete graphics build
 * on.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/JsonFields.h"
#include "engine/ui/UiTree.h"

#include <nlohmann/json.hpp>

namespace engine::ui {

bool Graphic::HitTest(Vec2 p, const UiNode& node) const { return node.frame.Contains(p); }

Color Graphic::FinalColor(float alpha) const {
    // The factors multiply per channel: a colour alpha of 0.5, a tint alpha of 0.5 and a group
    // opacity of 0.8 give 0.2.
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
}

void Graphic::LoadGraphic(const nlohmann::json& f, const char* type) {
    json_fields::ReadColor(f, type, "color", color);
    json_fields::Read(f, type, "raycastTarget", raycastTarget);
}

void Graphic::SaveGraphic(nlohmann::json& f) const {
    f["color"] = json_fields::ColorJson(color);
    f["raycastTarget"] = raycastTarget;
}

}  // namespace engine::ui
