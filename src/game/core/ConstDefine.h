#pragma once
// The game's constants, each named once and used by name.
struct ConstDefine {
    // Length of a giveaways period: 8 days in seconds.
    static constexpr int GiveawaysRefreshInterval = 691200;
    // Seconds per refilled token: the countdown's start.
    static constexpr int NextTokenSeconds = 3;
    // Tokens of a new player and the cap of free refilling (by the countdown and for time away).
    static constexpr int InitToken = 50;
    // Most VIP cards held, lying on the table and flying to the counter together.
    static constexpr int MaxBadge = 38;
    // More-coins progress that fills the more-coins button (and lets it pay).
    static constexpr int MoreCoinsNeed = 100;
    // Virur Oruz points that start the mode, and the mode's length in milliseconds.
    static constexpr int CRAZYTIMEtoTAL = 500;
    static constexpr int CrazyTimeLengthMs = 30000;
    // Boxes opened in three-box draws (counted across draws) that pay the big prize.
    static constexpr int NeedOpenThreeBox = 10;

    // ---- Rewards ----
    // Cash (hundredths) per table item of the cash kinds.
    static constexpr int GREEN_COIN_VALUE = 1;
    static constexpr int SMALL_CASH_VALUE = 10;
    static constexpr int BIG_CASH_VALUE = 25;
    static constexpr int CASH_777_VALUE = 77700;
    // Scratch cards stop paying cash once the player's cash and the cash on the table reach this.
    static constexpr int SCRATCH_MAX_MONEY = 900000000;
    // Big-cash jackpots (grand, major, mini), and the same for players of test group "B".
    static constexpr int BigCash1 = 2500;
    static constexpr int BigCash2 = 1600;
    static constexpr int BigCash3 = 800;
    static constexpr int BigCash1B = 1500;
    static constexpr int BigCash2B = 800;
    static constexpr int BigCash3B = 400;
};
