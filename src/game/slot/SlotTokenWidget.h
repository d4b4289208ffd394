#pragma once
// What the slot machine's two displays share: the tokens held ("Token/Num"), rewritten on every
// change of the count. The countdown to the next free token is the main screen's counter's alone
// (TokenRefill): shown once, below that counter, not again on these displays.
#include "engine/scene/Component.h"

namespace engine::ui {
class Text;
}

class SlotTokenWidget : public engine::Component {
public:
    engine::ui::Text* mTokenNum = nullptr;

    // Writes the tokens held.
    void RefreshTokens();

protected:
    SlotTokenWidget() = default;
    SlotTokenWidget(const SlotTokenWidget& other) : Component(other) {}

    void FindTokenTexts();
    void RegisterTokenEvents();
    void UnRegisterTokenEvents();
};
