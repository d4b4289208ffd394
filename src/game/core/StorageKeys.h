#pragma once
// Every key the game keeps in the key-value store, named once. The constant's name is the key.
struct StorageKeys {
    static constexpr const char* ROvaredData = "ROvaredData";  // record GameData: the player record
    static constexpr const char* tabledata = "tabledata";      // record: items lying on the table
    static constexpr const char* CashOutTask = "CashOutTask";  // record: cash-out requests
    static constexpr const char* config_l = "config_l";        // text: last server configuration, enciphered
    static constexpr const char* country_code = "country_code";  // text: the player's country code
    static constexpr const char* LastTime = "LastTime";          // text: packed date-time of the last leave
    static constexpr const char* wallTimeSave = "wallTimeSave";  // float: remaining wall time
    static constexpr const char* SlotCount = "SlotCount";        // integer: slot counter of the table
    static constexpr const char* SlotReels = "SlotReels";        // text "p,p,p": where the reels last stopped
    static constexpr const char* bingo_sound_on = "bingo_sound_on";  // boolean, default true
    static constexpr const char* bingo_music_on = "bingo_music_on";  // boolean, default true
    static constexpr const char* HasReview = "HasReview";            // presence only
    static constexpr const char* open_bi = "open_bi";                // boolean, default true
    static constexpr const char* sta_pack_b = "sta_pack_b";          // boolean
    static constexpr const char* TaichiTroasCache = "TaichiTroasCache";  // text: a double, default "0"
    static constexpr const char* adidutil_adid = "adidutil_adid";        // text: advertising id
    static constexpr const char* last_get_time = "last_get_time";        // text: date of the last count reset
    static constexpr const char* today_fb_rv_times = "today_fb_rv_times";  // integer
    static constexpr const char* GameSet_IsTestMode = "GameSet_IsTestMode";
    static constexpr const char* GameSet_IsADTestMode = "GameSet_IsADTestMode";
    static constexpr const char* GameSet_ISABTestMode = "GameSet_ISABTestMode";
    static constexpr const char* GameSet_OpenMaxDebugMode = "GameSet_OpenMaxDebugMode";
    static constexpr const char* GameSet_OpenAdTips = "GameSet_OpenAdTips";
    static constexpr const char* GameSet_CurLanguage = "GameSet_CurLanguage";  // integer: LanguageTypeEnum

    // Where a stored record that no longer reads is kept ("<key>.damaged", then ".damaged.2", ...).
    static constexpr const char* DamagedSuffix = ".damaged";
};
