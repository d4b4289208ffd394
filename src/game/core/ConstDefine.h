#pragma once
// The game's constants, each named once and used by name.
struct ConstDefine {
    // Length of a giveaways period: 8 days in seconds.
    static constexpr int GiveawaysRefreshInterval = 691200;
    // Start of the token countdown, in seconds.
    static constexpr int NextTokenSeconds = 3;
    // Tokens regenerate (by countdown and for time away) only below this count.
    static constexpr int TokenRegenLimit = 50;
};
