#pragma once
// Small interfaces the UI widgets implement so that tools (the test driver, the pointer router)
// can reach them without knowing the widget classes.
#include <string>

namespace engine {

// A widget that reacts to a click (button, toggle, ...).
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual bool IsInteractable() const { return true; }
    virtual void OnPointerClick() = 0;
};

// A widget that shows a text (the test driver's dump lists what every active one shows).
class TextDisplay {
public:
    virtual ~TextDisplay() = default;
    virtual std::string DisplayedText() const = 0;
};

}  // namespace engine
