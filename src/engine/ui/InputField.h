#pragma once
// A text box the player types into. A click focuses it: the platform's text input starts (on a
// phone, the on-screen keyboard opens) and `onSelect` fires. While focused, typed text is
// added (filtered by `contentType`, cut at `characterLimit` characters), backspace removes the
// last character, Enter ends the edit; so does a press anywhere else. `onEndEdit` then fires
// with the text.
//
// The field shows its text in the child Text at `textPath` and, while empty, the child at
// `placeholderPath`; it draws a blinking caret itself while focused.
//
// Prefab fields: { "type": "InputField", "text": "", "characterLimit": 0 (none),
//   "contentType": "Standard" | "IntegerNumber", "textPath": "Text",
//   "placeholderPath": "Placeholder", "interactable": true, "caretColor": "#202020" }
#include "engine/scene/Interaction.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEvent.h"

#include <string>

namespace engine::ui {

enum class ContentType { Standard, IntegerNumber };

class InputField : public Graphic, public PointerClickHandler {
    ENGINE_COMPONENT(InputField)
public:
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    std::string textPath = "Text";
    std::string placeholderPath = "Placeholder";
    bool interactable = true;
    Color caretColor{0.12f, 0.12f, 0.12f, 1.0f};
    UiEvent<> onSelect;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    InputField() = default;
    InputField(const InputField& other);

    const std::string& text() const { return text_; }
    // Replaces the text (filtered and cut as typing would be); onValueChanged fires on a change.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);

    bool isFocused() const;
    void Select();
    void Deselect();
    // The field that has the keyboard, or null.
    static InputField* Focused();

    bool IsInteractable() const override;
    void OnPointerClick() override;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Draw(UiDrawContext& context) override;
    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;

private:
    std::string Filter(const std::string& value) const;
    void Refresh();

    std::string text_;
    double focusTime_ = 0.0;
};

}  // namespace engine::ui
