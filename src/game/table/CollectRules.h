#pragma once
// What every table item pays when it falls into the collector, what happens at the floor, and
// the contact rules of a few prize kinds. Installed into the table items' hooks once per scene.
//
// At the collector a coin adds more-coins progress, counts towards a token every 7th coin,
// feeds Virur Oruz and flies its value to its counter, paid 4.4 s later. Prize items pay their
// own way (tokens, panels, icon flights) and leave the table.
class TableItem;
class Coin;

class CollectRules {
public:
    static constexpr int kTokenEveryCoins = 7;
    static constexpr float kThreeBoxDelay = 0.6f;
    static constexpr int kLuckyCashCardNum = -30000;

    // Sets TableItem's collector, floor and contact hooks to the rules below.
    static void Install();

    static void CoinCollected(Coin& coin);
    static void PrizeCollected(TableItem& item);
    static void AtFloor(TableItem& item);

private:
    static void CrazyTimePoint();
    static void GiveToken();
};
