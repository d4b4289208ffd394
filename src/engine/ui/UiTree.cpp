#include "engine/ui/UiTree.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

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

// One list per root canvas and per sub-canvas with its own sort order. Kept from frame to frame
// with their storage, so a steady frame allocates nothing.
struct DrawList {
    int sortOrder = 0;
    std::vector<UiNode> nodes;
};

struct WalkState {
    std::vector<DrawList> lists;
    size_t used = 0;
    std::vector<size_t> order;
    std::vector<Canvas*> roots;
};

WalkState& W() {
    static WalkState state;
    return state;
}

size_t OpenList(int sortOrder) {
    WalkState& w = W();
    if (w.used == w.lists.size()) w.lists.emplace_back();
    DrawList& list = w.lists[w.used];
    list.sortOrder = sortOrder;
    list.nodes.clear();
    return w.used++;
}

// Lists are addressed by index: a sub-canvas below may open a list and move them all.
void Walk(const GameObject& object, const UiFrame& frame, Inherited in, Canvas* root, size_t list) {
    if (!object.activeSelf() || object.IsDestroyPending()) return;
    const Rect rect = frame.CanvasRect();
    ApplyOwn(object, rect, in);
    // A sub-canvas with its own sort order draws in a list of its own.
    if (auto* c = object.GetComponent<Canvas>(); c && c->enabled() && c != root && c->overrideSorting)
        list = OpenList(c->sortOrder);
    W().lists[list].nodes.push_back({const_cast<GameObject*>(&object), root, frame, rect, in.alpha, in.blocksRaycasts,
                                     in.interactable, in.clip});
    for (auto& child : object.children()) Walk(*child, UiTree::ChildFrame(frame, *child), in, root, list);
}

// What the groups above a root canvas hand it (a canvas inside a faded scene object).
Inherited AboveCanvas(const GameObject& canvasObject) {
    Inherited in;
    if (canvasObject.parent()) {
        in.alpha = CanvasGroup::AlphaOf(*canvasObject.parent());
        in.interactable = CanvasGroup::AllowsInteraction(*canvasObject.parent());
    }
    return in;
}

}  // namespace

Rect UiTransform::Apply(const Rect& r) const {
    const Vec2 corners[4] = {Apply(Vec2{r.x, r.y}), Apply(Vec2{r.x + r.width, r.y}),
                             Apply(Vec2{r.x + r.width, r.y + r.height}), Apply(Vec2{r.x, r.y + r.height})};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

std::optional<Vec2> UiTransform::Inverse(Vec2 p) const {
    // The canvas sees x and y of the map: solve its 2 x 2 part.
    const float a = matrix[0][0], b = matrix[0][1], c = matrix[1][0], d = matrix[1][1];
    const float det = a * d - b * c;
    if (std::abs(det) < 1e-9f) return std::nullopt;
    const Vec2 q = p - Vec2(matrix[3][0], matrix[3][1]);
    return Vec2{(d * q.x - c * q.y) / det, (a * q.y - b * q.x) / det};
}

bool UiFrame::Contains(Vec2 canvasPoint) const {
    const std::optional<Vec2> p = toCanvas.Inverse(canvasPoint);
    return p && local.Contains(*p);
}

UiFrame UiTree::RootFrame(const Canvas& canvas) {
    const Vec2 size = canvas.Size();
    return {{0.0f, 0.0f, size.x, size.y}, {}};
}

UiFrame UiTree::ChildFrame(const UiFrame& parent, const GameObject& child) {
    const RectTransform* rt = child.rectTransform();
    Rect r = rt ? rt->Compute(parent.local) : parent.local;
    const Transform& t = child.transform();
    r.x += t.localPosition.x;
    r.y += t.localPosition.y;
    UiFrame frame{r, parent.toCanvas};
    if (t.localRotation == Quat(1.0f, 0.0f, 0.0f, 0.0f) && t.localScale == Vec3(1.0f)) return frame;
    // parent ∘ (turn and scale about the pivot).
    const Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
    const Vec3 p{r.x + r.width * pivot.x, r.y + r.height * pivot.y, 0.0f};
    frame.toCanvas.matrix = parent.toCanvas.matrix * glm::translate(Mat4(1.0f), p) * glm::mat4_cast(t.localRotation) *
                            glm::scale(Mat4(1.0f), t.localScale) * glm::translate(Mat4(1.0f), -p);
    return frame;
}

void UiTree::Build(std::vector<UiNode>& out) {
    WalkState& w = W();
    w.used = 0;
    Canvas::Roots(w.roots);
    for (Canvas* canvas : w.roots) {
        GameObject& object = *canvas->gameObject();
        if (!object.activeInHierarchy()) continue;
        const size_t list = OpenList(canvas->sortOrder);
        Walk(object, RootFrame(*canvas), AboveCanvas(object), canvas, list);
    }
    w.order.clear();
    for (size_t i = 0; i < w.used; ++i) w.order.push_back(i);
    // (sort order, index) is a total order, so a plain sort keeps equal orders in the order opened.
    std::sort(w.order.begin(), w.order.end(), [&w](size_t a, size_t b) {
        const DrawList &x = w.lists[a], &y = w.lists[b];
        return x.sortOrder != y.sortOrder ? x.sortOrder < y.sortOrder : a < b;
    });
    out.clear();
    for (size_t i : w.order) out.insert(out.end(), w.lists[i].nodes.begin(), w.lists[i].nodes.end());
}

std::vector<UiNode> UiTree::Build() {
    std::vector<UiNode> nodes;
    Build(nodes);
    return nodes;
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
    Inherited in = AboveCanvas(*root->gameObject());
    UiFrame frame = RootFrame(*root);
    for (size_t i = 0; i < chain.size(); ++i) {
        if (i > 0) frame = ChildFrame(frame, *chain[i]);
        ApplyOwn(*chain[i], frame.CanvasRect(), in);
    }
    return UiNode{const_cast<GameObject*>(&object), root, frame, frame.CanvasRect(), in.alpha, in.blocksRaycasts,
                  in.interactable, in.clip};
}

}  // namespace engine::ui
