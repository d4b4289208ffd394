/*
 * Draws the UI in two passes over one node list built by UiTree. The first lays out the texts and
 * syncs the text renderer once; the second draws the graphics while tracking the clip rectangle in
 * force. The order matters, because drawing relies on glyphs that layout prepares.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/platform/Window.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {
namespace {

// Exact comparison is enough: a mismatch only costs one more clip change.
bool SameClip(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height);
}

}  // namespace

void UiRenderer::Draw(SpriteBatch& batch) {
    static std::vector<UiNode> nodes;  // kept with its storage from frame to frame
    UiTree::Build(nodes);
    if (nodes.empty()) return;

    bool anyText = false;
    for (const UiNode& n : nodes)
        for (auto& c : n.object->components())
            if (auto* t = dynamic_cast<Text*>(c.get()); t && t->enabled() && !t->IsDestroyed() && !t->text.empty()) {
                t->PrepareLayout(n);
                anyText = true;
            }
    if (anyText) TextSystem::Instance().renderer().Sync();

    const float height = static_cast<float>(Window::Height());
    std::optional<Rect> clip;
    bool pushed = false;
    for (const UiNode& n : nodes) {
        if (!SameClip(clip, n.clip)) {
            // The old clip is popped before a new one is pushed, so at most one is on the batch.
            // Nesting is not needed, since a node's clip already combines its masks. For clips
            // none, A, A, B this gives push A, pop, push B.
            if (pushed) batch.PopClipRect();
            pushed = false;
            clip = n.clip;
            if (clip) {
                batch.PushClipRect(n.canvas->CanvasToScreen(*clip));
                pushed = true;
            }
        }
        if (clip && (clip->width <= 0 || clip->height <= 0)) continue;
        UiDrawContext context(batch, n, n.canvas->ScaleFactor(), height);
        for (auto& c : n.object->components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (g && g->enabled() && !g->IsDestroyed()) g->Draw(context);
        }
    }
    // Balances the push when the last node was clipped.
    if (pushed) batch.PopClipRect();
}

}  // namespace engine::ui
