#pragma once
// Deals scratch cards from the Scratch table: a row by BlackBox play number or by weight (never a
// GAME_CARD row), redrawn while a cash prize would pass the cash cap, and the nine cell symbols
// (the prize symbol `Count` times, decoys from a pool holding each decoy twice, so that none shows
// three times).
//
// The play number compared with BlackBox is the player's ScratchTotalPlayTimes, advanced by one
// for every card dealt: the first card of a player is play 1.
#include "game/core/Singleton.h"
#include "game/scratch/ScratchResult.h"

#include <vector>

class Scratch_Record;

class ScratchConfigManager : public Singleton<ScratchConfigManager> {
public:
    static constexpr int kCells = 9;
    static constexpr int kPrizeSymbolBase = 15000;  // the prize symbol of kind k is 15000 + k
    static constexpr int kFirstDecoy = 15100;       // decoys 15100 .. 15105
    static constexpr int kDecoyKinds = 6;
    static constexpr int kDecoyCopies = 2;
    // The in-game task card's task that counts scratched cards.
    static constexpr int kScratchTaskIndex = 3;
    // Draws of a cash prize refused by the cash cap before the deal keeps to other prizes.
    static constexpr int kMaxCashRedraws = 20;

    // Deals one card (the arguments are the cheat hooks of the rules; they change nothing).
    ScratchResult GetScratchResult(int cheatIndex, bool skipFixed);
    // One row by the BlackBox rule or by weight; `cashAllowed` false leaves out the cash kinds.
    ScratchResult generateScratchResult(bool cashAllowed = true) const;

    // The cell symbols of a prize of `kind` on `count` cells, shuffled unless all nine are prizes.
    static std::vector<int> getImage(RewardType kind, int count);
    static int GetTypeImage(RewardType kind) { return kPrizeSymbolBase + static_cast<int>(kind); }

private:
    static ScratchResult Deal(const Scratch_Record& row, RewardType kind);
};
