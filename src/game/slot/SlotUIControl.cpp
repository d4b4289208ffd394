/*
 * Connects the inherited token display to the component's life cycle.
 */
#include "game/slot/SlotUIControl.h"

void SlotUIControl::Awake() { FindTokenTexts(); }

void SlotUIControl::Start() {
    RegisterTokenEvents();
    RefreshTokens();
}

void SlotUIControl::OnDestroy() { UnRegisterTokenEvents(); }
