#pragma once
// Lucky cash landed.

struct GetCashCardEvent {
    int Num = 0;
    bool ShowUI = false;
};
