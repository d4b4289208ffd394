/*
 * Draws a dimmed rectangle with a rectangular hole, and a bright rim round that hole, out of plain
 * quads. The setters store the hole's parameters, and Draw works the hole out anew through HoleIn
 * each time, so it uses the values set last. AddFrameAround cuts the quads for both the dimmed
 * area and the rim. Load and Save handle the rim's colour and width but not the hole, which has to
 * be set while running.
 */
#include "game/ui/GuideMask.h"

#include "engine/core/Log.h"
#include "engine/scene/JsonFields.h"
#include "engine/ui/UiDrawContext.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

// A quad of a rectangle (corners: top-left, top-right, bottom-right, bottom-left).
engine::ui::UiQuad QuadOf(float x0, float y0, float x1, float y1) {
    engine::ui::UiQuad q;
    // The y axis points up, so the top corners take y1, while the texture's v starts at 0 on the
    // top edge.
    q.position = {engine::Vec2{x0, y1}, engine::Vec2{x1, y1}, engine::Vec2{x1, y0}, engine::Vec2{x0, y0}};
    q.uv = {engine::Vec2{0, 0}, engine::Vec2{1, 0}, engine::Vec2{1, 1}, engine::Vec2{0, 1}};
    return q;
}

// The part of `outer` outside `hole`, as up to four quads.
void AddFrameAround(std::vector<engine::ui::UiQuad>& out, const engine::Rect& outer, const engine::Rect& hole) {
    const float ox0 = outer.x, oy0 = outer.y, ox1 = outer.x + outer.width, oy1 = outer.y + outer.height;
    // Clamping keeps a hole that sticks out, or lies wholly outside, from producing quads beyond
    // the outer rectangle. std::clamp needs low <= high, so the outer width and height must not be
    // negative.
    const float hx0 = std::clamp(hole.x, ox0, ox1), hx1 = std::clamp(hole.x + hole.width, ox0, ox1);
    const float hy0 = std::clamp(hole.y, oy0, oy1), hy1 = std::clamp(hole.y + hole.height, oy0, oy1);
    // The strips below and above take the full width, and the side strips fill only the hole's
    // height. No two quads overlap, so a translucent colour is not blended twice. For an outer
    // square 0..100 and a hole 40..60, the left strip is x 0..40, y 40..60.
    if (hy0 > oy0) out.push_back(QuadOf(ox0, oy0, ox1, hy0));  // below
    if (oy1 > hy1) out.push_back(QuadOf(ox0, hy1, ox1, oy1));  // above
    if (hx0 > ox0 && hy1 > hy0) out.push_back(QuadOf(ox0, hy0, hx0, hy1));  // left
    if (ox1 > hx1 && hy1 > hy0) out.push_back(QuadOf(hx1, hy0, ox1, hy1));  // right
}

}  // namespace

bool GuideMask::SetVector(const std::string& name, const engine::Vec4& value) {
    if (name != "_Center") {
        engine::Log::Error("GuideMask has no vector parameter {}", name);
        return false;
    }
    // All four components are stored and handed back by GetVector, but HoleIn uses only x and y.
    center = value;
    return true;
}

bool GuideMask::SetFloat(const std::string& name, float value) {
    if (name == "_Width") width = value;
    else if (name == "_Height") height = value;
    else {
        engine::Log::Error("GuideMask has no number parameter {}", name);
        return false;
    }
    return true;
}

// Unlike the setters, the getters log nothing for an unknown name and return zero.
engine::Vec4 GuideMask::GetVector(const std::string& name) const { return name == "_Center" ? center : engine::Vec4(0); }

float GuideMask::GetFloat(const std::string& name) const {
    return name == "_Width" ? width : name == "_Height" ? height : 0.0f;
}

engine::Rect GuideMask::HoleIn(const engine::Rect& r) const {
    const engine::Vec2 c = r.center() + engine::Vec2(center.x, center.y);
    // width and height are half sizes, and negative ones count as 0. With the rectangle's centre
    // at (100, 50), a center of (10, 0), width 30 and height 20, the hole starts at (80, 30) and
    // measures 60 by 40.
    const float w = std::max(0.0f, width), h = std::max(0.0f, height);
    return {c.x - w, c.y - h, w * 2.0f, h * 2.0f};
}

void GuideMask::Draw(engine::ui::UiDrawContext& context) {
    const engine::Rect& r = context.node().rect;
    const engine::Rect hole = HoleIn(r);
    std::vector<engine::ui::UiQuad> dim;
    // With a hole of no size the strips meet, and the whole rectangle is dimmed.
    AddFrameAround(dim, r, hole);
    context.Draw(dim, FinalColor(context.node().alpha), nullptr);
    if (frameWidth <= 0 || hole.width <= 0 || hole.height <= 0) return;
    // A bright rim round the hole draws the eye to it.
    const engine::Rect rim{hole.x - frameWidth, hole.y - frameWidth, hole.width + frameWidth * 2,
                           hole.height + frameWidth * 2};
    std::vector<engine::ui::UiQuad> frame;
    // The rim lies outside the hole and is not clipped to the mask's rectangle, so it can reach
    // past the edge when the hole is near it.
    AddFrameAround(frame, rim, hole);
    engine::Color c = frameColor;
    // The rim has its own colour and does not go through FinalColor, so the node's alpha is
    // applied by hand to make it fade with the mask.
    c.a *= context.node().alpha;
    context.Draw(frame, c, nullptr);
}

void GuideMask::Load(const nlohmann::json& f) {
    LoadGraphic(f, "GuideMask");
    engine::json_fields::ReadColor(f, "GuideMask", "frameColor", frameColor);
    engine::json_fields::Read(f, "GuideMask", "frameWidth", frameWidth);
}

void GuideMask::Save(nlohmann::json& f) const {
    SaveGraphic(f);
    f["frameColor"] = engine::json_fields::ColorJson(frameColor);
    f["frameWidth"] = frameWidth;
}
