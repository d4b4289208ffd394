/*
 * Converts between window pixels and canvas units and keeps the list of enabled canvases. The
 * scale is worked out on each call from the window size and the root's reference resolution, so a
 * resize takes effect at the next call. OnEnable puts a canvas on the shared list, OnDisable and
 * OnDestroy take it off, and Roots filters and sorts what is left. The notch height lives in the
 * same shared state and is limited to the window whenever it is read.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/scene/JsonFields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiTree.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

// The pointers are not owned, so a canvas has to leave the list before it dies. `nextOrder` only
// counts up, which keeps the tie-break in Roots unique.
struct CanvasState {
    std::vector<Canvas*> enabled;
    uint64_t nextOrder = 1;
    int safeAreaTop = 0;
};

CanvasState& S() {
    // Built on first use, so it does not depend on the order in which static objects are
    // initialised.
    static CanvasState state;
    return state;
}

// The floor of 1 pixel keeps a window of zero size from giving a zero scale, which callers divide
// by and ScaleFactor takes the logarithm of.
Vec2 ScreenSize() {
    return {static_cast<float>(std::max(1, Window::Width())), static_cast<float>(std::max(1, Window::Height()))};
}

}  // namespace

// The walk starts at the parent and passes over disabled canvases, so a canvas below a disabled
// one still counts as a root.
bool Canvas::IsRootCanvas() const {
    for (GameObject* o = gameObject()->parent(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    // There is no early exit: each enabled canvas found higher up replaces the last, so the
    // topmost wins. With none above, the result is this canvas, whether or not it is enabled
    // itself.
    for (GameObject* o = gameObject()->parent(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

float Canvas::ScaleFactor() const {
    // A sub-canvas uses its root's scale. This recurses only once, because the canvas returned has
    // no enabled canvas above it.
    if (!IsRootCanvas()) return const_cast<Canvas*>(this)->RootCanvas()->ScaleFactor();
    const Vec2 screen = ScreenSize();
    const Vec2 ref = glm::max(referenceResolution, Vec2(1.0f));
    const float byWidth = screen.x / ref.x, byHeight = screen.y / ref.y;
    // A 540 x 1920 window with a 1080 x 1920 reference gives ratios 0.5 and 1; Fit takes 0.5, so
    // the canvas measures 1080 x 3840 units.
    if (scaleMode == CanvasScale::Fit) return std::min(byWidth, byHeight);
    // Blend in log space, so 0.5 between a 2x and a 0.5x fit gives 1x.
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp(std::log(byWidth) * (1.0f - m) + std::log(byHeight) * m);
}

Vec2 Canvas::Size() const { return ScreenSize() / ScaleFactor(); }

Vec2 Canvas::ScreenToCanvas(Vec2 p) const {
    const float s = ScaleFactor();
    // The flip happens in pixels, before the division. At scale 0.5 in a 540 x 960 window, pixel
    // (270, 0) becomes (540, 1920), the middle of the top edge.
    return {p.x / s, (ScreenSize().y - p.y) / s};
}

Vec2 Canvas::CanvasToScreen(Vec2 c) const {
    const float s = ScaleFactor();
    return {c.x * s, ScreenSize().y - c.y * s};
}

Rect Canvas::CanvasToScreen(const Rect& r) const {
    const float s = ScaleFactor();
    // The window rectangle starts at its top edge, hence y + height. At scale 0.5 and 960 pixels
    // of height, y 100 and height 200 give a top of 810 and a height of 100.
    return {r.x * s, ScreenSize().y - (r.y + r.height) * s, r.width * s, r.height * s};
}

Canvas* Canvas::Of(const GameObject& object) {
    Canvas* root = nullptr;
    // Unlike RootCanvas, this starts at the object itself and gives null when no enabled canvas is
    // found.
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

std::optional<Rect> Canvas::RectOf(const GameObject& object) {
    auto node = UiTree::NodeOf(object);
    if (!node) return std::nullopt;
    return node->rect;
}

std::optional<Rect> Canvas::ScreenRectOf(const GameObject& object) {
    auto node = UiTree::NodeOf(object);
    if (!node) return std::nullopt;
    return node->canvas->CanvasToScreen(node->rect);
}

void Canvas::Roots(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : S().enabled)
        if (c->isActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c);
    // Enabling orders are unique, so this is a total order and needs no (allocating) stable sort.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->enableOrder_ < b->enableOrder_;
    });
}

std::vector<Canvas*> Canvas::Roots() {
    std::vector<Canvas*> roots;
    Roots(roots);
    return roots;
}

void Canvas::SetSafeAreaTop(int pixels) {
    if (pixels < 0) {
        Log::Error("Canvas::SetSafeAreaTop: {} pixels; the notch band cannot be negative, using 0", pixels);
        pixels = 0;
    }
    S().safeAreaTop = pixels;
}

// Limited here and not in the setter, since the window can change size later. At least one pixel
// stays outside the notch, so CoverNotch never divides by zero.
int Canvas::SafeAreaTop() { return std::min(S().safeAreaTop, std::max(0, Window::Height() - 1)); }

Rect Canvas::SafeArea() {
    const Vec2 screen = ScreenSize();
    const float top = static_cast<float>(SafeAreaTop());
    return {0.0f, top, screen.x, screen.y - top};
}

void Canvas::FitUnderNotch(RectTransform& rect) {
    const float h = ScreenSize().y;
    rect.anchorMin = {0.0f, 0.0f};
    // With a 96 pixel notch in a 1920 pixel window the top anchor is 0.95.
    rect.anchorMax = {1.0f, 1.0f - static_cast<float>(SafeAreaTop()) / h};
    rect.sizeDelta = {0.0f, 0.0f};
    rect.anchoredPosition = {0.0f, 0.0f};
}

void Canvas::CoverNotch(RectTransform& rect) {
    const float h = ScreenSize().y;
    const float safe = h - static_cast<float>(SafeAreaTop());
    rect.anchorMin = {0.0f, 0.0f};
    // The parent is only `safe` pixels tall, so the anchor must go past 1 to reach the screen's
    // top: 1920 / 1824 is about 1.053. On a full-screen parent it would overshoot.
    rect.anchorMax = {1.0f, h / safe};
    rect.sizeDelta = {0.0f, 0.0f};
    rect.anchoredPosition = {0.0f, 0.0f};
}

void Canvas::Load(const nlohmann::json& f) {
    // A missing field keeps its present value, and so does a malformed one after the error is
    // logged.
    if (auto it = f.find("referenceResolution"); it != f.end()) {
        if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
            referenceResolution = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        else
            Log::Error("Canvas.referenceResolution: {} must be [width, height]", it->dump());
    }
    if (auto it = f.find("scaleMode"); it != f.end()) {
        if (*it == "Fit") scaleMode = CanvasScale::Fit;
        else if (*it == "MatchWidthOrHeight") scaleMode = CanvasScale::MatchWidthOrHeight;
        else Log::Error("Canvas.scaleMode: {} must be \"Fit\" or \"MatchWidthOrHeight\"", it->dump());
    }
    json_fields::Read(f, "Canvas", "matchWidthOrHeight", matchWidthOrHeight);
    json_fields::Read(f, "Canvas", "sortOrder", sortOrder);
    json_fields::Read(f, "Canvas", "overrideSorting", overrideSorting);
}

void Canvas::Save(nlohmann::json& f) const {
    f["referenceResolution"] = {referenceResolution.x, referenceResolution.y};
    f["scaleMode"] = scaleMode == CanvasScale::Fit ? "Fit" : "MatchWidthOrHeight";
    f["matchWidthOrHeight"] = matchWidthOrHeight;
    f["sortOrder"] = sortOrder;
    f["overrideSorting"] = overrideSorting;
}

void Canvas::OnEnable() {
    // Erasing first keeps a canvas from being listed twice. The new order number puts a re-enabled
    // canvas last among those with an equal sortOrder.
    std::erase(S().enabled, this);
    S().enabled.push_back(this);
    enableOrder_ = S().nextOrder++;
}

void Canvas::OnDisable() { std::erase(S().enabled, this); }
// Erasing a pointer that OnDisable has already removed does nothing.
void Canvas::OnDestroy() { std::erase(S().enabled, this); }

}  // namespace engine::ui
