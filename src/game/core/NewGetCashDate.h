#pragma once
// The payload of the new cash popup: where it was opened from, how much, of which kind.
#include "game/core/Reward.h"
#include "game/core/TOpenBy.h"

struct NewGetCashDate {
    TOpenBy OpenBy = TOpenBy::FlyBalloon;
    int Num = 0;
    Reward Type = Reward::Empty;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("OpenBy", self.OpenBy);
        field("Num", self.Num);
        field("Type", self.Type);
    }
};
