/*
 * Reward popups reach their children through a lookup that logs a missing path and hands back
 * null, and the helpers that take such a child accept that null. An incomplete panel asset
 * therefore costs one log line and the missing piece, while the rest of the popup goes on. The two
 * animated text helpers keep the same promise by calling their completion callback at once when
 * there is no text to animate.
 */
#include "game/rewards/PopupUtil.h"

#include "game/rewards/UIUtil.h"
#include "game/ui/TemplateRows.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

engine::GameObject* PopupUtil::Child(const engine::GameObject* root, std::string_view path) {
    ENGINE_FAIL_COND_V_MSG(root == nullptr, nullptr, fmt::format("PopupUtil.Child needs the panel to look under for \"{}\".", path));
    engine::GameObject* child = root->Find(path);
    if (child == nullptr) engine::Log::Error("{}: the panel asset has no child \"{}\"", root->name(), path);
    return child;
}

namespace {

// Two failures are logged apart: Child reports a missing path, and this reports a child without
// the component. `what` is only the component's name for that message.
template <class T>
T* ComponentAt(const engine::GameObject* root, std::string_view path, const char* what) {
    engine::GameObject* child = PopupUtil::Child(root, path);
    if (child == nullptr) return nullptr;
    T* found = child->GetComponent<T>();
    if (found == nullptr) engine::Log::Error("{}: \"{}\" carries no {}", root->name(), path, what);
    return found;
}

}  // namespace

engine::ui::Button* PopupUtil::ButtonAt(const engine::GameObject* root, std::string_view path) {
    return ComponentAt<engine::ui::Button>(root, path, "Button");
}

engine::ui::Text* PopupUtil::TextAt(const engine::GameObject* root, std::string_view path) {
    return ComponentAt<engine::ui::Text>(root, path, "Text");
}

engine::ui::Image* PopupUtil::ImageAt(const engine::GameObject* root, std::string_view path) {
    return ComponentAt<engine::ui::Image>(root, path, "Image");
}

void PopupUtil::SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

void PopupUtil::SetActive(engine::ui::Button* button, bool active) {
    if (button) button->gameObject()->SetActive(active);
}

void PopupUtil::SetActive(engine::ui::Text* text, bool active) {
    if (text) text->gameObject()->SetActive(active);
}

void PopupUtil::SetText(engine::ui::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

// Changes only whether the button reacts; it stays as visible as it was.
void PopupUtil::SetClickable(engine::ui::Button* button, bool clickable) {
    if (button) button->interactable = clickable;
}

// A null text still runs `done`, before this call returns, so steps chained on the pop are not
// stranded.
void PopupUtil::PopMultiplier(engine::ui::Text* text, std::string label, std::function<void()> done) {
    if (text == nullptr) {
        if (done) done();
        return;
    }
    text->SetText(std::move(label));
    engine::Transform& tr = text->gameObject()->transform();
    // A pop still running on this transform would keep writing the scale and fight the new one, so
    // it is stopped before the start scale is set.
    engine::Tweens::Kill(&tr);
    tr.localScale = engine::Vec3(kPopStartScale);
    text->gameObject()->SetActive(true);
    engine::Sequence pop = engine::Tweens::NewSequence({.onComplete = std::move(done)});
    // The steps play in turn, 0.6 s up and 0.15 s down, so `done` comes after 0.75 s and the text
    // rests at 0.8, not 1.
    pop.Append(engine::Tweens::Scale(tr, kPopUpScale, kPopUpSeconds))
        .Append(engine::Tweens::Scale(tr, kPopDownScale, kPopDownSeconds));
}

// `from` may be above `to`, which counts down. `format` must be callable whenever `text` is not
// null, since it is run at once for the first value.
void PopupUtil::CountText(engine::ui::Text* text, int from, int to, std::function<std::string(int)> format,
                          std::function<void()> done) {
    if (text == nullptr) {
        if (done) done();
        return;
    }
    text->SetText(format(from));
    // The lambda holds its own copy of `format` because the tween outlives this call.
    engine::Tweens::TweenInt(from, to, kCountSeconds, [text, format](int value) { text->SetText(format(value)); },
                             {.target = text->gameObject(), .onComplete = std::move(done)});
}

std::vector<engine::ui::Text*> PopupUtil::MakeStripCells(engine::GameObject* item, engine::GameObject* strip, int count,
                                                         float cellWidth) {
    std::vector<engine::ui::Text*> texts;
    if (item == nullptr || strip == nullptr || count < 1) return texts;
    ENGINE_FAIL_COND_V_MSG(item->parent() != strip, texts, "PopupUtil.MakeStripCells needs the template cell inside its strip.");
    const std::vector<engine::GameObject*> cells = TemplateRows::Make(item, count);
    // Starting two widths to the left puts cell 2 at x 0: with a width of 100 the cells sit at
    // -200, -100, 0, 100 and so on.
    TemplateRows::Lay(cells, {-2.0f * cellWidth, 0.0f}, {cellWidth, 0.0f}, count);
    // A cell without a "Text" adds a null entry, so index i still means cell i.
    for (engine::GameObject* cell : cells) texts.push_back(TextAt(cell, "Text"));
    return texts;
}

void PopupUtil::SpinStrip(engine::GameObject* strip, float spinX, float spinSeconds, float stopX, float settleSeconds) {
    if (strip == nullptr) return;
    engine::Sequence spin = engine::Tweens::NewSequence();
    // Appended rather than started together, as both tweens drive the strip's x; the second begins
    // from `spinX`.
    spin.Append(engine::Tweens::AnchorPosX(*strip, spinX, spinSeconds, {.ease = engine::Ease::InOutSine}))
        .Append(engine::Tweens::AnchorPosX(*strip, stopX, settleSeconds, {.ease = engine::Ease::OutSine}));
}

engine::Vec3 PopupUtil::FlyFrom(const engine::GameObject* object) {
    return object ? UIUtil::CanvasPosition(*object) : engine::Vec3(0.0f);
}

// Only the first "{0}" is replaced: "Get {0} of {0}" with "5" gives "Get 5 of {0}". Without one
// the text comes back unchanged.
std::string PopupUtil::Fill(std::string des, std::string_view value) {
    const size_t at = des.find("{0}");
    if (at != std::string::npos) des.replace(at, 3, value);
    return des;
}
