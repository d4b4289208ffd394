#pragma once
// The game systems that ask for ads, passed as `sys` with every ad request.
struct TAdSystem {
    static constexpr const char* box4 = "box4";
    static constexpr const char* box9 = "box9";
    static constexpr const char* multiPin = "multiPin";
    static constexpr const char* wheel = "wheel";
    static constexpr const char* mysterybox = "mysterybox";
    static constexpr const char* giveaway = "giveaway";
    static constexpr const char* scratch = "scratch";
    static constexpr const char* game = "game";
    static constexpr const char* slots = "slots";
    static constexpr const char* match3 = "match3";
    static constexpr const char* box3 = "box3";
};
