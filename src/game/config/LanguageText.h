#pragma once
// How the localisation components reach a text widget without depending on the UI layer:
// the UI installs two functions at boot. Until it does, no object counts as having a text.
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

class LanguageText {
public:
    using HasTextFn = std::function<bool(const engine::GameObject&)>;
    using SetTextFn = std::function<void(engine::GameObject&, const std::string&)>;

    static void Install(HasTextFn hasText, SetTextFn setText);
    static void Uninstall();

    // The object carries a text widget.
    static bool HasText(const engine::GameObject& object);
    // Sets its widget's text; nothing when it has none.
    static void SetText(engine::GameObject& object, const std::string& text);
};
