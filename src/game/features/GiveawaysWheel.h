#pragma once
// The rules of the giveaways wheel, apart from its screen: which eight slots it shows (from the
// Giveaways table), which slot a spin lands on, and the walk of the light around the ring.
//
// The eight slots form a ring: the top row 0 to 3 left to right, the bottom row 4 to 7, visited
// 0, 1, 2, 3, 7, 6, 5, 4, 0, ... The light passes the target three times at kFastStep a step,
// runs on to the slot four steps before it (8 - 1 - target) and from there slows down, each
// step kSlowDown longer, until it stops on the target.
#include "game/features/SpinItemData.h"

#include <array>
#include <vector>

class GameData;
class Giveaways_Record;

class GiveawaysWheel {
public:
    static constexpr int kSlots = 8;
    static constexpr std::array<int, kSlots> kRing = {0, 1, 2, 3, 7, 6, 5, 4};
    static constexpr int kPasses = 3;
    static constexpr float kFastStep = 0.05f;
    static constexpr int kSlowSteps = 4;
    static constexpr float kSlowDown = 0.1f;

    // The slot after `slot` on the ring.
    static int NextOnRing(int slot);

    // One step of the light: the wait before it, then the slot it lights.
    struct Step {
        float wait = 0.0f;
        int slot = 0;
    };
    // Every step from slot 0 (lit at the start, not listed) to the stop on `target`.
    static std::vector<Step> Walk(int target);

    // RandomSpinList: the locked rows in table order, then unlocked rows drawn without putting
    // back until there are eight, in a random order; amounts from the rows (FirstRewardNum until
    // a prize is first won), drawn from DrawRewardBase where a row gives none.
    static std::vector<SpinItemData> RandomSpinList(const GameData& data, const std::vector<Giveaways_Record>& rows);
    // The amount a row's slot shows (0 or less: to be drawn).
    static int SlotAmount(const GameData& data, const Giveaways_Record& row, Reward kind);
    // Whether a slot of this row can win: not while the player holds the row's Limit or more.
    static bool CanGet(const Giveaways_Record& row, Reward kind);

    // The slot a spin lands on: a draw by weight among the slots that can win, then the first
    // slot of the drawn kind. -1 when no slot can win.
    static int PickTarget(const std::vector<SpinItemData>& slots);
};
