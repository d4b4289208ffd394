/*
 * Names the clips that are handed to AudioManager and the storage keys of its two switches. The
 * strings are file names without folder or extension, so a clip and its name must change together.
 */
#pragma once
// The game's clip names, their folder and the two stored switches.
#include "game/core/StorageKeys.h"

struct AudioModel {
    // The generated clips live in assets/audio/ as "<name>.wav".
    static constexpr const char* LoadPath = "audio/";
    // AudioManager reads both keys with a default of true, so under a changed key a player's
    // stored "off" would be lost and the sound would be on again.
    static constexpr const char* SoundOnKey = StorageKeys::bingo_sound_on;
    static constexpr const char* MusicOnKey = StorageKeys::bingo_music_on;

    static constexpr const char* BGM = "MainBGM";
    static constexpr const char* Button = "button";
    static constexpr const char* DrawPhone_getFragment = "DrawPhone_getFragment";
    static constexpr const char* WindowShow = "WindowShow";
    static constexpr const char* Fail = "fail";
    // The string finds the clip, not the constant's name: CrazyTime asks for "carzytime", spelled
    // just so.
    static constexpr const char* CrazyTime = "carzytime";
    static constexpr const char* SlotStop = "slotsstop";
    static constexpr const char* Wao = "wao";
    static constexpr const char* Hugefall = "hugefall";
    static constexpr const char* Wall = "wall";
    static constexpr const char* Jackpot = "jackpot";
    static constexpr const char* Coin = "coin";
    static constexpr const char* Cash = "cash";
    static constexpr const char* Yellow777 = "yellow_777";
    static constexpr const char* Scratch = "scratch";
    static constexpr const char* SlotCoin = "coinslots";
    static constexpr const char* Coin300 = "coin300";
    static constexpr const char* CoinDropDown = "coindown";
    static constexpr const char* FlyEnd = "fly";
};
