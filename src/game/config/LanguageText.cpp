/*
 * Forwards text calls on game objects to a pair of functions held in one function-local static;
 * both start empty.
 */
#include "game/config/LanguageText.h"

namespace {

struct Hooks {
    LanguageText::HasTextFn hasText;
    LanguageText::SetTextFn setText;
};

Hooks& Installed() {
    static Hooks hooks;
    return hooks;
}

}  // namespace

void LanguageText::Install(HasTextFn hasText, SetTextFn setText) {
    Installed() = {std::move(hasText), std::move(setText)};
}

void LanguageText::Uninstall() { Installed() = {}; }

bool LanguageText::HasText(const engine::GameObject& object) {
    const auto& hooks = Installed();
    // Both functions must be set, since SetText relies on this check before it calls setText.
    return hooks.hasText && hooks.setText && hooks.hasText(object);
}

void LanguageText::SetText(engine::GameObject& object, const std::string& text) {
    if (HasText(object)) Installed().setText(object, text);
}
