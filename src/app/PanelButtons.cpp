/*
 * Finds the buttons and rub surfaces of a panel by walking its live object tree and testing each
 * candidate as a real tap would. An object's rectangle is brought to 0..1 screen units, and a UI
 * raycast at its centre must lead back to it, or for a rub surface to something under it. The
 * words of a name, and for adverts the names of shown children, then decide a button's kind, and
 * the kind its place in the list. Nothing is kept between calls, so a result describes the screen
 * at that moment and goes stale once the panel changes.
 */
#include "app/PanelButtons.h"

#include "engine/platform/Window.h"
#include "engine/scene/Interaction.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PaintedImage.h"
#include "engine/ui/UiInput.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace {

// Whole words must match, not parts of them: "ad" is found in "btn_ad" but not in "Shadow".
bool HasAnyWord(const std::vector<std::string>& words, const std::set<std::string>& wanted) {
    return std::any_of(words.begin(), words.end(), [&](const std::string& w) { return wanted.contains(w); });
}

// Both "nothanks" and "thanks" are needed: NameWords splits "NoThanks" at the capital, but keeps
// "nothanks" as one word.
const std::set<std::string> kCloseWords = {"close", "no", "nothanks", "thanks", "later", "skip",
                                           "cancel", "back", "exit", "leave", "quit", "x"};
const std::set<std::string> kVideoWords = {"ad", "ads", "video", "rv"};
// A player looking for the way on leaves these alone (they leave the game or open its back office).
const std::set<std::string> kAvoidWords = {"contact", "debug", "gdpr", "privacy", "term", "terms",
                                           "setting", "settings", "mail", "rate", "review"};
// These words only move a button ahead of the other claims. A button with none of them is still a
// claim.
const std::set<std::string> kClaimWords = {"claim", "free", "collect", "get", "ok", "continue", "go", "start",
                                           "open", "unlock", "lock", "spin", "receive", "take", "yes", "confirm",
                                           "play", "redeem"};

// The first enabled click handler among the components, or null. It does not ask whether the
// handler is interactable, so a greyed-out button still counts as what lies under a tap.
engine::PointerClickHandler* ClickHandlerOf(const engine::GameObject& object) {
    for (auto& c : object.components())
        if (auto* click = dynamic_cast<engine::PointerClickHandler*>(c.get()); click && c->isActiveAndEnabled())
            return click;
    return nullptr;
}

// An advert icon on the button: a child shown now whose name says ad.
bool ShowsAdIcon(const engine::GameObject& object) {
    // Searches the whole subtree below the button; a hidden child takes everything under it out of
    // the search. The button's own name is left to the caller.
    for (auto& child : object.children()) {
        if (!child->activeInHierarchy()) continue;
        if (HasAnyWord(PanelButtons::NameWords(child->name()), kVideoWords) || ShowsAdIcon(*child)) return true;
    }
    return false;
}

std::optional<engine::Rect> NormalisedScreenRect(const engine::GameObject& object) {
    auto rect = engine::ui::Canvas::ScreenRectOf(object);
    if (!rect) return std::nullopt;
    const float w = static_cast<float>(engine::Window::Width());
    const float h = static_cast<float>(engine::Window::Height());
    // A window without a size would make the divisions below meaningless, so it gives no
    // rectangle.
    if (w <= 0.0f || h <= 0.0f) return std::nullopt;
    return engine::Rect{rect->x / w, rect->y / h, rect->width / w, rect->height / h};
}

bool OnScreen(engine::Vec2 p) { return p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f; }

// Scales the 0..1 point back to window pixels, which the raycast works in.
engine::GameObject* RaycastAt(engine::Vec2 p) {
    return engine::UiInput::Raycast({p.x * static_cast<float>(engine::Window::Width()),
                                     p.y * static_cast<float>(engine::Window::Height())});
}

bool IsAtOrBelow(const engine::GameObject* object, const engine::GameObject& top) {
    for (; object; object = object->parent())
        if (object == &top) return true;
    return false;
}

// Adds a parent before its children, depth first. This is the tree order the button list falls
// back on for equal ranks. A hidden or dying object drops its whole subtree.
void Collect(const engine::GameObject& object, std::vector<const engine::GameObject*>& out) {
    if (!object.activeInHierarchy() || object.IsDestroyPending()) return;
    out.push_back(&object);
    for (auto& child : object.children()) Collect(*child, out);
}

}  // namespace

const char* PanelButtonKindName(PanelButton::Kind kind) {
    switch (kind) {
    case PanelButton::Kind::Claim: return "claim";
    case PanelButton::Kind::Video: return "video";
    case PanelButton::Kind::Close: return "close";
    }
    return "?";
}

std::vector<std::string> PanelButtons::NameWords(const std::string& name) {
    std::vector<std::string> words;
    std::string word;
    auto flush = [&] {
        if (!word.empty()) words.push_back(word);
        word.clear();
    };
    for (size_t i = 0; i < name.size(); ++i) {
        // The character tests take only values of an unsigned char, so a byte above 127 must not
        // arrive as a negative number.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (!std::isalnum(c)) {
            flush();
            continue;
        }
        if (!word.empty()) {
            // A word that is not empty means the character before was part of it, so i is at least
            // 1 here.
            const unsigned char prev = static_cast<unsigned char>(name[i - 1]);
            const bool next_lower = i + 1 < name.size() && std::islower(static_cast<unsigned char>(name[i + 1]));
            // a new word at "aB", at "ABc" (before the B of "ABCd" style runs) and at a digit run's edge
            if ((std::islower(prev) && std::isupper(c)) || (std::isupper(prev) && std::isupper(c) && next_lower) ||
                (std::isdigit(prev) != 0) != (std::isdigit(c) != 0))
                flush();
        }
        word.push_back(static_cast<char>(std::tolower(c)));
    }
    flush();
    return words;
}

// The raycast may hit a label or icon inside a button, so the search climbs to the nearest parent
// with an enabled handler. It ends at the root canvas, which is itself still tested.
engine::GameObject* PanelButtons::ClickTargetAt(engine::Vec2 point) {
    for (engine::GameObject* o = RaycastAt(point); o; o = o->parent()) {
        if (ClickHandlerOf(*o)) return o;
        if (auto* canvas = o->GetComponent<engine::ui::Canvas>(); canvas && canvas->IsRootCanvas()) break;
    }
    return nullptr;
}

std::vector<PanelButton> PanelButtons::Of(const engine::GameObject& panel, bool closeFirst) {
    std::vector<const engine::GameObject*> objects;
    Collect(panel, objects);
    std::vector<PanelButton> buttons;
    for (const engine::GameObject* object : objects) {
        auto* click = ClickHandlerOf(*object);
        if (!click || !click->IsInteractable()) continue;
        auto rect = NormalisedScreenRect(*object);
        if (!rect) continue;
        const engine::Vec2 centre{rect->x + rect->width * 0.5f, rect->y + rect->height * 0.5f};
        // A label on top of the button passes, as the climb leads back to the button. A child with
        // its own handler at the centre takes the tap and rules the parent out.
        if (!OnScreen(centre) || ClickTargetAt(centre) != object) continue;  // covered, or off screen
        const auto words = NameWords(object->name());
        if (HasAnyWord(words, kAvoidWords)) continue;
        PanelButton button;
        button.object = const_cast<engine::GameObject*>(object);
        button.path = object->Path();
        button.tapPoint = centre;
        button.claimWord = HasAnyWord(words, kClaimWords);
        // Close is tested before video, so "CloseAdButton" is a close although it also says ad.
        // What matches neither keeps the default kind, Claim.
        if (HasAnyWord(words, kCloseWords))
            button.kind = PanelButton::Kind::Close;
        else if (HasAnyWord(words, kVideoWords) || ShowsAdIcon(*object))
            button.kind = PanelButton::Kind::Video;
        buttons.push_back(std::move(button));
    }
    // Lower ranks come first. With closeFirst a close gets -1 and passes even a claim-word button
    // at 0; otherwise it gets 3, behind the videos at 2.
    auto rank = [closeFirst](const PanelButton& b) {
        switch (b.kind) {
        case PanelButton::Kind::Claim: return b.claimWord ? 0 : 1;
        case PanelButton::Kind::Video: return 2;
        case PanelButton::Kind::Close: return closeFirst ? -1 : 3;
        }
        return 4;
    };
    // The sort must be stable, or buttons of equal rank would lose their tree order.
    std::stable_sort(buttons.begin(), buttons.end(),
                     [&](const PanelButton& a, const PanelButton& b) { return rank(a) < rank(b); });
    return buttons;
}

std::optional<engine::Rect> PanelButtons::RubSurfaceOf(const engine::GameObject& panel) {
    std::vector<const engine::GameObject*> objects;
    Collect(panel, objects);
    for (const engine::GameObject* object : objects) {
        auto* surface = object->GetComponent<engine::ui::PaintedImage>();
        // A surface that is no raycast target could not be the thing a pointer touches, so it is
        // passed over.
        if (!surface || !surface->isActiveAndEnabled() || !surface->raycastTarget) continue;
        auto rect = NormalisedScreenRect(*object);
        if (!rect) continue;
        const engine::Vec2 centre{rect->x + rect->width * 0.5f, rect->y + rect->height * 0.5f};
        // The hit may be the surface or something inside it; anything else at the centre covers
        // it. The first surface in tree order that passes is taken.
        if (OnScreen(centre) && IsAtOrBelow(RaycastAt(centre), *object)) return rect;
    }
    return std::nullopt;
}
