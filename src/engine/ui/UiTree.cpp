#include "engine/ui/UiTree.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

#include <algorithm>

namespace engine::ui {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// What a node hands down to its children besides its frame.
struct Inherited {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
    std::optional<Rect> clip;
};

// Applies the object's own group and mask to what it inherited.
void ApplyOwn(const GameObject& object, const Rect& rect, Inherited& in) {
    if (auto* g = object.GetComponent<CanvasGroup>(); g && g->enabled()) {
        if (g->ignoreParentGroups) in = {1.0f, true, true, in.clip};
        in.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        in.blocksRaycasts = in.blocksRaycasts && g->blocksRaycasts;
        in.interactable = in.interactable && g->interactable;
    }
    if (auto* m = object.GetComponent<RectMask>(); m && m->enabled()) in.clip = in.clip ? Intersect(*in.clip, rect) : rect;
}

struct DrawList {
    int sortOrder = 0;
    size_t sequence = 0;
    std::vector<UiNode> nodes;
};

// Lists are addressed by index: a sub-canvas below may add a list and move them all.
void Walk(const GameObject& object, const UiFrame& frame, Inherited in, Canvas* root, size_t list,
          std::vector<DrawList>& lists) {
    if (!object.activeSelf() || object.IsDestroyPending()) return;
    const Rect rect = frame.CanvasRect();
    ApplyOwn(object, rect, in);
    // A sub-canvas with its own sort order draws in a list of its own.
    if (auto* c = object.GetComponent<Canvas>(); c && c->enabled() && c != root && c->overrideSorting) {
        lists.push_back({c->sortOrder, lists.size() + 1, {}});
        list = lists.size() - 1;
    }
    lists[list].nodes.push_back({const_cast<GameObject*>(&object), root, frame, rect, in.alpha, in.blocksRaycasts,
                                 in.interactable, in.clip});
    for (auto& child : object.children()) Walk(*child, UiTree::ChildFrame(frame, *child), in, root, list, lists);
}

}  // namespace

Rect UiAffine::Apply(const Rect& r) const {
    const Vec2 a = Apply(Vec2{r.x, r.y}), b = Apply(Vec2{r.x + r.width, r.y + r.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

UiFrame UiTree::RootFrame(const Canvas& canvas) {
    const Vec2 size = canvas.Size();
    return {{0.0f, 0.0f, size.x, size.y}, {}};
}

UiFrame UiTree::ChildFrame(const UiFrame& parent, const GameObject& child) {
    const RectTransform* rt = child.rectTransform();
    Rect r = rt ? rt->Compute(parent.local) : parent.local;
    const Vec3& lp = child.transform().localPosition;
    r.x += lp.x;
    r.y += lp.y;
    const Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
    const Vec2 p{r.x + r.width * pivot.x, r.y + r.height * pivot.y};
    const Vec2 k{child.transform().localScale.x, child.transform().localScale.y};
    // parent ∘ (scale k about p): q -> parent(q * k + p * (1 - k)).
    UiAffine a;
    a.scale = parent.toCanvas.scale * k;
    a.offset = (p * (Vec2(1.0f) - k)) * parent.toCanvas.scale + parent.toCanvas.offset;
    return {r, a};
}

std::vector<UiNode> UiTree::Build() {
    std::vector<DrawList> lists;
    for (Canvas* canvas : Canvas::Roots()) {
        GameObject& object = *canvas->gameObject();
        if (!object.activeInHierarchy()) continue;
        lists.push_back({canvas->sortOrder, lists.size() + 1, {}});
        const size_t index = lists.size() - 1;
        Inherited in;
        // Groups above the canvas still count (a canvas inside a faded scene object).
        if (object.parent()) {
            in.alpha = CanvasGroup::AlphaOf(*object.parent());
            in.interactable = CanvasGroup::AllowsInteraction(*object.parent());
        }
        Walk(object, RootFrame(*canvas), in, canvas, index, lists);
    }
    std::stable_sort(lists.begin(), lists.end(), [](const DrawList& a, const DrawList& b) {
        return a.sortOrder != b.sortOrder ? a.sortOrder < b.sortOrder : a.sequence < b.sequence;
    });
    std::vector<UiNode> out;
    for (auto& l : lists) out.insert(out.end(), l.nodes.begin(), l.nodes.end());
    return out;
}

std::optional<UiNode> UiTree::NodeOf(const GameObject& object) {
    Canvas* root = Canvas::Of(object);
    if (!root) return std::nullopt;
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &object; o; o = o->parent()) {
        chain.push_back(o);
        if (o == root->gameObject()) break;
    }
    std::reverse(chain.begin(), chain.end());
    Inherited in;
    if (root->gameObject()->parent()) {
        in.alpha = CanvasGroup::AlphaOf(*root->gameObject()->parent());
        in.interactable = CanvasGroup::AllowsInteraction(*root->gameObject()->parent());
    }
    UiFrame frame = RootFrame(*root);
    for (size_t i = 0; i < chain.size(); ++i) {
        if (i > 0) frame = ChildFrame(frame, *chain[i]);
        ApplyOwn(*chain[i], frame.CanvasRect(), in);
    }
    return UiNode{const_cast<GameObject*>(&object), root, frame, frame.CanvasRect(), in.alpha, in.blocksRaycasts,
                  in.interactable, in.clip};
}

}  // namespace engine::ui
