#pragma once
// What the slot machine's two displays share: the tokens held ("Token/Num") and the countdown to
// the next free token ("Token/Text", the text Main_NextCard), shown while fewer than 50 are held
// and refreshed every second from the record. The countdown itself is the main screen's; these
// displays only read it.
#include "engine/scene/Component.h"

namespace engine::ui {
class Text;
}

class SlotTokenWidget : public engine::Component {
public:
    static constexpr float kRefreshSeconds = 1.0f;

    engine::ui::Text* mTokenNum = nullptr;
    engine::ui::Text* mTokenText = nullptr;

    // Writes the tokens held; at 50 or more the countdown hides and its timer stops.
    void RefreshTokens();
    // Shows the countdown and refreshes it every second while fewer than 50 tokens are held.
    void StartCountdown();
    void StopCountdown();
    bool CountdownRunning() const;

protected:
    SlotTokenWidget() = default;
    SlotTokenWidget(const SlotTokenWidget& other) : Component(other) {}

    void FindTokenTexts();
    void WriteCountdown();
    // Once a second while the countdown runs.
    virtual void OnCountdownTick() { WriteCountdown(); }
    void RegisterTokenEvents();
    void UnRegisterTokenEvents();
};
