/*
 * Turns the pointer's down, held and up states into calls on UI components. A press casts a ray
 * through the nodes of UiTree, then records the click and press handlers found from the hit object
 * upwards. Later frames work from that record, so a drag keeps going to the same handler wherever
 * the pointer moves. The record is shared static state, and it holds references that are looked up
 * again before each use, since handlers can destroy objects between steps.
 */
#include "engine/ui/UiInput.h"

#include "engine/platform/Input.h"
#include "engine/scene/Interaction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiTree.h"

#include <optional>

namespace engine {
namespace {

using namespace engine::ui;

// A component found again next frame only if its object still lives and still has it.
struct ComponentRef {
    ObjectRef object;
    Component* component = nullptr;
    template <class T> T* Get() const {
        GameObject* o = object.Get();
        if (!o || !component) return nullptr;
        // The stored pointer is only compared until a live component matches it; using it earlier
        // could touch freed memory.
        for (auto& c : o->components())
            if (c.get() == component && !c->IsDestroyed()) return dynamic_cast<T*>(component);
        return nullptr;
    }
};

struct RouterState {
    // Outlives the release: it changes at the next press or on Reset, whereas the three references
    // below are cleared when the pointer goes up.
    bool overUi = false;
    ObjectRef pressed;
    ComponentRef clickHandler;
    ComponentRef pressHandler;
};

RouterState& S() {
    static RouterState state;
    return state;
}

struct Hit {
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;
};

Hit RaycastNodes(const std::vector<UiNode>& nodes, Vec2 px) {
    // Nodes come in draw order, so walking backwards meets the top-most first.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        const UiNode& n = *it;
        if (!n.blocksRaycasts) continue;
        // Converted for each node because canvases can differ in scale; the rectangle, the clip
        // and HitTest all take canvas units.
        const Vec2 p = n.canvas->ScreenToCanvas(px);
        if (!n.rect.Contains(p) || (n.clip && !n.clip->Contains(p))) continue;
        for (auto& c : n.object->components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (g && g->raycastTarget && g->enabled() && !g->IsDestroyed() && g->HitTest(p, n)) return {n.object, n.canvas};
        }
    }
    return {};
}

// The first component of type T at or above `object` (enabled, within its canvas).
template <class T> ComponentRef FindUp(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent()) {
        for (auto& c : o->components())
            if (dynamic_cast<T*>(c.get()) && c->isActiveAndEnabled()) return {ObjectRef(o), c.get()};
        // Tested after the object's components, so a handler on the root canvas itself is still
        // found. A nested canvas does not stop the climb.
        if (auto* canvas = o->GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) break;
    }
    return {};
}

PointerEventData EventFor(const ComponentRef& handler, Vec2 px) {
    PointerEventData e;
    e.screenPosition = px;
    GameObject* o = handler.object.Get();
    // With the object gone, or outside any canvas, only the screen position is filled in.
    if (!o) return e;
    if (auto node = UiTree::NodeOf(*o)) {
        e.canvasPosition = node->canvas->ScreenToCanvas(px);
        e.rect = node->rect;
        // Measured from the rectangle's x, y corner: a pointer at (130, 80) over a rectangle at
        // (100, 50) gives (30, 30).
        e.localPosition = e.canvasPosition - Vec2(node->rect.x, node->rect.y);
    }
    return e;
}

}  // namespace

GameObject* UiInput::Raycast(Vec2 px) { return RaycastNodes(UiTree::Build(), px).object; }

void UiInput::Process() {
    auto& s = S();
    const Vec2 px = Input::PointerPosition();
    if (Input::PointerDown()) {
        const Hit hit = RaycastNodes(UiTree::Build(), px);
        s.overUi = hit.object != nullptr;
        s.pressed = hit.object;
        s.clickHandler = hit.object ? FindUp<PointerClickHandler>(hit.object) : ComponentRef{};
        s.pressHandler = hit.object ? FindUp<PointerPressHandler>(hit.object) : ComponentRef{};
        // A press anywhere but on the focused field ends its edit.
        if (InputField* focused = InputField::Focused(); focused && s.clickHandler.Get<InputField>() != focused)
            focused->Deselect();
        auto* click = s.clickHandler.Get<PointerClickHandler>();
        // Only the pressed look is withheld here. The handler stays recorded, and whether it is
        // interactable is asked again on release.
        if (click && !click->IsInteractable()) click = nullptr;
        if (auto* button = s.clickHandler.Get<Button>(); button && click) button->SetPressed(true);
        if (auto* h = s.pressHandler.Get<PointerPressHandler>()) h->OnPointerDown(EventFor(s.pressHandler, px));
        return;
    }
    if (Input::PointerHeld()) {
        if (auto* h = s.pressHandler.Get<PointerPressHandler>()) h->OnDrag(EventFor(s.pressHandler, px));
        return;
    }
    if (Input::PointerUp()) {
        // Done wherever the release lands, so a button does not stay pressed when the pointer has
        // slid off it.
        if (auto* button = s.clickHandler.Get<Button>()) button->SetPressed(false);
        if (auto* h = s.pressHandler.Get<PointerPressHandler>()) h->OnPointerUp(EventFor(s.pressHandler, px));
        // Looked up after OnPointerUp, which may have destroyed the click handler.
        if (auto* click = s.clickHandler.Get<PointerClickHandler>()) {
            const Hit hit = RaycastNodes(UiTree::Build(), px);
            const ComponentRef over = hit.object ? FindUp<PointerClickHandler>(hit.object) : ComponentRef{};
            // Compares handlers, not hit objects: pressing a button's label and releasing on its
            // background is still a click.
            if (over.component == s.clickHandler.component && click->IsInteractable()) click->OnPointerClick();
        }
        s.pressed = {};
        s.clickHandler = {};
        s.pressHandler = {};
    }
}

bool UiInput::PointerOverUi() { return S().overUi; }

GameObject* UiInput::PressedObject() { return Input::PointerHeld() ? S().pressed.Get() : nullptr; }

Vec2 UiInput::PointerCanvasPosition(const GameObject& underCanvas) {
    Canvas* canvas = Canvas::Of(underCanvas);
    const Vec2 px = Input::PointerPosition();
    // Without a canvas the position stays in window pixels.
    return canvas ? canvas->ScreenToCanvas(px) : px;
}

void UiInput::SimulateTap(Vec2 normalised) { Input::SimulateTap(normalised); }

void UiInput::Reset() { S() = RouterState{}; }

}  // namespace engine
