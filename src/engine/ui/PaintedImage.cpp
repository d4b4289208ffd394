#include "engine/ui/PaintedImage.h"

#include "engine/platform/Window.h"
#include "engine/render/Device.h"
#include "engine/render/RenderTexturePainter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiTree.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine::ui {
namespace {

// Half the quad's extent in local units: w/200 x h/200 for a canvas of w x h pixels.
Vec2 HalfExtent(const RenderTexturePainter& painter) { return painter.canvasSize() * 0.005f; }

}  // namespace

RenderTexturePainter* PaintedImage::Painter() const { return gameObject()->GetComponent<RenderTexturePainter>(); }

std::optional<Vec2> PaintedImage::LocalPoint(Vec2 windowPixels) const {
    const RenderTexturePainter* painter = Painter();
    const auto node = UiTree::NodeOf(*gameObject());
    if (!painter || !node || !node->canvas || node->rect.width <= 0.0f || node->rect.height <= 0.0f) return std::nullopt;
    const Vec2 canvasPoint = node->canvas->ScreenToCanvas(windowPixels);
    const Vec2 half{node->rect.width * 0.5f, node->rect.height * 0.5f};
    return (canvasPoint - node->rect.center()) / half * HalfExtent(*painter);
}

void PaintedImage::Draw(UiDrawContext& context) {
    const RenderTexturePainter* painter = Painter();
    if (!painter || !painter->m_inited || !Device::Available()) return;
    const float opacity = FinalColor(context.node().alpha).a;
    if (opacity <= 0.0f) return;
    // Local plane -> window pixels (the node's rectangle) -> clip space of the window.
    const Rect& r = context.node().rect;
    const Vec2 half = HalfExtent(*painter);
    const Vec2 centre = context.ToScreen(r.center());
    const float sx = r.width * 0.5f / half.x * context.screenScale();
    const float sy = r.height * 0.5f / half.y * context.screenScale();
    const float w = static_cast<float>(Window::Width()), h = static_cast<float>(Window::Height());
    const float flip = Device::TargetFlipped() ? -1.0f : 1.0f;
    Mat4 toClip(1.0f);
    toClip[0][0] = 2.0f * sx / w;
    toClip[1][1] = flip * 2.0f * sy / h;  // window y runs down, local y up: the two flips cancel
    toClip[3][0] = 2.0f * centre.x / w - 1.0f;
    toClip[3][1] = flip * (1.0f - 2.0f * centre.y / h);
    context.batch().Flush();  // what lies under the surface is drawn first
    painter->DrawQuad(toClip, opacity);
}

void PaintedImage::Load(const nlohmann::json& f) { LoadGraphic(f, "PaintedImage"); }

void PaintedImage::Save(nlohmann::json& f) const { SaveGraphic(f); }

}  // namespace engine::ui
