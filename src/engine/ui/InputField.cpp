/*
 * Keeps one line of editable text and gives the keyboard to at most one field at a time. Select
 * and Deselect move a shared focus pointer and start or stop the platform's text input along with
 * it; Update edits only while this field holds that pointer. Typed text goes from Update through
 * SetText and Filter into text_, then Refresh hands it to the child label before listeners hear of
 * it. Draw takes the caret's place from that label's last layout.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/scene/JsonFields.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Utf8.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawContext.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace engine::ui {
namespace {

// One slot shared by all fields. It is a plain pointer, so a field must give it up before it is
// destroyed.
InputField*& FocusedField() {
    static InputField* field = nullptr;
    return field;
}

constexpr double kCaretBlink = 0.53;  // seconds on, then as long off

}  // namespace

// Listeners and focusTime_ are not copied: a copy starts with its own empty events, and it is not
// focused, since focus goes by address.
InputField::InputField(const InputField& other)
    : Graphic(other),
      characterLimit(other.characterLimit),
      contentType(other.contentType),
      textPath(other.textPath),
      placeholderPath(other.placeholderPath),
      interactable(other.interactable),
      caretColor(other.caretColor),
      text_(other.text_) {}

std::string InputField::Filter(const std::string& value) const {
    std::string out;
    size_t count = 0;
    for (size_t at = 0; at < value.size();) {
        const auto d = utf8::Decode(value, at);
        const std::string_view ch(value.data() + at, d.length);
        at += d.length;
        // The limit counts kept code points, not bytes, and skipped ones cost nothing: with a
        // limit of 3, a, tab, b, c, d gives "abc". Zero or less means no limit.
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        if (d.codepoint == U'\n' || d.codepoint == U'\r' || d.codepoint == U'\t') continue;
        if (contentType == ContentType::IntegerNumber) {
            const bool digit = d.codepoint >= U'0' && d.codepoint <= U'9';
            // A minus passes only while nothing has been kept yet, so "-1-2" becomes "-12". A lone
            // "-" is accepted too, or a negative number could not be typed.
            const bool sign = d.codepoint == U'-' && out.empty();
            if (!digit && !sign) continue;
        }
        out.append(ch);
        ++count;
    }
    return out;
}

void InputField::SetText(const std::string& value) {
    const std::string filtered = Filter(value);
    // Compared after filtering, so a rejected key raises no event, and a listener that sets the
    // same text again ends here instead of recursing.
    if (filtered == text_) return;
    text_ = filtered;
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    text_ = Filter(value);
    Refresh();
}

bool InputField::isFocused() const { return FocusedField() == this; }
InputField* InputField::Focused() { return FocusedField(); }

void InputField::Select() {
    if (isFocused()) return;
    if (!IsInteractable()) {
        Log::Warn("InputField '{}': cannot focus a field that is not interactable", gameObject()->Path());
        return;
    }
    // The old field must let go first: its Deselect stops text input, which would otherwise cut
    // off the input started below.
    if (InputField* other = FocusedField()) other->Deselect();
    FocusedField() = this;
    focusTime_ = Time::unscaledTime;
    Input::StartTextInput();
    onSelect.Invoke();
}

void InputField::Deselect() {
    if (!isFocused()) return;
    // Cleared before onEndEdit fires, so a listener already sees the field unfocused and a nested
    // Deselect returns at once.
    FocusedField() = nullptr;
    Input::StopTextInput();
    onEndEdit.Invoke(text_);
}

bool InputField::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(*gameObject());
}

void InputField::OnPointerClick() {
    if (IsInteractable()) Select();
}

void InputField::Start() { Refresh(); }

void InputField::Update() {
    if (!isFocused()) return;
    std::string next = text_;
    // Backspaces apply to the old text before this frame's typing is added. For "é" (bytes C3 A9)
    // the cut steps back over A9 and erases from C3.
    for (int i = 0; i < Input::BackspaceCount() && !next.empty(); ++i) {
        // Back to the start of the last UTF-8 character.
        size_t cut = next.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(next[cut]) & 0xC0) == 0x80) --cut;
        next.erase(cut);
    }
    next += Input::TextTyped();
    if (next != text_) SetText(next);
    // Comes after SetText, so onEndEdit gets the characters typed in the same frame as Enter.
    if (Input::EnterPressed()) Deselect();
}

void InputField::OnDisable() { Deselect(); }

void InputField::OnDestroy() {
    // Releases the keyboard without firing onEndEdit, unlike Deselect.
    if (isFocused()) {
        FocusedField() = nullptr;
        Input::StopTextInput();
    }
}

void InputField::Refresh() {
    if (!gameObject()) return;
    if (GameObject* t = gameObject()->Find(textPath))
        if (auto* label = t->GetComponent<Text>()) {
            label->text = text_;
            label->richText = false;  // what the player typed is shown as typed
        }
    if (GameObject* p = gameObject()->Find(placeholderPath)) p->SetActive(text_.empty());
}

void InputField::Draw(UiDrawContext& context) {
    if (!isFocused()) return;
    // The phase restarts at focus, so the caret shows at once: hidden at 0.6 s, shown again at 1.1
    // s (1.1 - 1.06 = 0.04).
    if (std::fmod(Time::unscaledTime - focusTime_, 2 * kCaretBlink) >= kCaretBlink) return;
    GameObject* t = gameObject()->Find(textPath);
    Text* label = t ? t->GetComponent<Text>() : nullptr;
    if (!label) return;
    auto node = UiTree::NodeOf(*t);
    if (!node) return;
    const Rect place = label->CaretPlace();  // from the label's top-left, y down
    const Rect& r = node->frame.local;
    const float top = r.y + r.height;
    // Turns y down into y up: with top 20, place.y 5 and height 30, the caret's bottom edge is at
    // -15.
    const Rect caret{r.x + place.x, top - place.y - place.height, std::max(2.0f, place.width), place.height};
    Color c = caretColor;
    c.a *= context.node().alpha;
    context.Draw(ImageGeometry::Simple(caret, {0, 0, 1, 1}), node->frame.toCanvas, {0.0f, 0.0f}, c, nullptr);
}

void InputField::Load(const nlohmann::json& f) {
    LoadGraphic(f, "InputField");
    std::string value;
    json_fields::Read(f, "InputField", "characterLimit", characterLimit);
    if (auto it = f.find("contentType"); it != f.end()) {
        if (*it == "Standard") contentType = ContentType::Standard;
        else if (*it == "IntegerNumber") contentType = ContentType::IntegerNumber;
        else Log::Error("InputField.contentType: {} must be \"Standard\" or \"IntegerNumber\"", it->dump());
    }
    json_fields::Read(f, "InputField", "textPath", textPath);
    json_fields::Read(f, "InputField", "placeholderPath", placeholderPath);
    json_fields::Read(f, "InputField", "interactable", interactable);
    json_fields::ReadColor(f, "InputField", "caretColor", caretColor);
    // Read last because Filter depends on characterLimit and contentType. No event fires, and the
    // label is updated later, by Start.
    if (f.contains("text")) {
        json_fields::Read(f, "InputField", "text", value);
        text_ = Filter(value);
    }
}

void InputField::Save(nlohmann::json& f) const {
    SaveGraphic(f);
    f["text"] = text_;
    f["characterLimit"] = characterLimit;
    f["contentType"] = contentType == ContentType::Standard ? "Standard" : "IntegerNumber";
    f["textPath"] = textPath;
    f["placeholderPath"] = placeholderPath;
    f["interactable"] = interactable;
    f["caretColor"] = json_fields::ColorJson(caretColor);
}

}  // namespace engine::ui
