#pragma once
// Counts the task card's progress (TaskPro of the player record) from what the game reports:
//
//   task 1  coins dropped            CoinDropEvent (a tap of the table)
//   task 2  wall or shake used        BeginWallEvent, BeginShakeEvent
//   task 3  scratch cards             counted by the scratch card game itself
//   task 4  slot spins played         SlotNumChangeEvent, when the waiting spins went down
//   task 5  lucky cash collected      counted by the table's collector itself
//   task 6  prizes collected          PrizeCollectedEvent
//   task 7  three-box chests opened   UI_ThreeBox, each time it opens a chest
//
// Progress counts only for the current task and stops at its goal; each step sends
// UpdateTaskEvent so a card on screen shows it. Install once at boot.
class GameTaskProgress {
public:
    static constexpr int kDropCoins = 1;
    static constexpr int kUseBooster = 2;
    static constexpr int kSpinSlot = 4;
    static constexpr int kCollectPrizes = 6;
    static constexpr int kOpenThreeBox = 7;

    static void Install();
    // Adds `amount` to the progress when `taskIndex` is the current task.
    static void Count(int taskIndex, int amount = 1);

private:
    static void OnSlotSpinsChanged();
    static inline int mLastSlotNumber = -1;  // the waiting spins when last seen; -1 before the game run
};
