#pragma once
// The sections of the app configuration, as `ConfigManager` reads them from the packaged file.
// Every text is empty when its key (or its whole section under "libs") is absent.
#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

// Top-level members of the packaged file.
struct Basic {
    std::string version;         // "version"
    std::string bIName;          // "bi_name" (the test panel's access code comes from it)
    std::string platform;        // "platform"
    std::string gameName;        // "Language_game_name" -> "Us" (support mail)
    std::string packageName;     // "package_name" (fills the server address)
    std::string email;           // "email" (support mail recipient)
    std::string oneSignalAppID;  // "oneSignal_AppID", the push service
    std::string abTestServer;    // "abTestServer"
};

// "libs" -> "data_eye": the analytics service and the configuration server.
struct ConfigDataServer {
    std::string AppID;      // "app_id"
    std::string ServerUrl;  // "server_url"
    std::string iPUrl;      // "ip_url"
    std::string jsonUrl;    // "json_url": the configuration server, "{0}" stands for the package name
    std::string afUrl;      // "af_url": the conversion service
    std::string infoPKey;   // "info_pkey": the key of the server answer's cipher
};

// "libs" -> "max": the ad mediation SDK.
struct ConfigMediation {
    std::string sdkKey;                 // "sdk_key"
    std::string interstitialAdUnitId;   // "interstitial_ad_unit_id"
    std::string interstitialAdUnitId2;  // "interstitial_ad_unit_id2"
    std::string rewardedAdUnitId;       // "rewarded_ad_unit_id"
    std::string rewardedAdUnitId2;      // "rewarded_ad_unit_id2"
    std::string bannerAdUnitId;         // "max_banner_ad_unit_id"
    std::string openAdUnitId;           // "open_ad_unit_id"
    std::string mrecAdUnitId;           // "MREC_ad_unit_id"
    // Partner networks: read, not used by the game.
    std::string admob;
    std::string bigoAppId, bigoOpenId, bigoRvId, bigoIvId;
    std::string kwaiAppId, kwaiToken, kwaiRvId, kwaiIvId;
    // Country code (upper case) or "ALL" -> daily limit of the second rewarded unit ("fb_rv_limit").
    std::map<std::string, int> FbLimits;
};

// "libs" -> "adjust".
struct ConfigAttribution {
    std::string appId;              // "app_id"
    nlohmann::json events = nullptr;  // "events", as written
};

// "libs" -> "facebook".
struct ConfigSocial {
    std::string appId;  // "app_id"
};

// "libs" -> "appsflyer".
struct ConfigConversion {
    std::string devKey;  // "dev_key"
};

// "libs" -> "topon".
struct ConfigAltMediation {
    std::string appId;                 // "app_id"
    std::string appKey;                // "app_key"
    std::string interstitialAdUnitId;  // "interstitial_ad_unit_id"
    std::string rewardedAdUnitId;      // "rewarded_ad_unit_id"
};

// The web-advert switches, kept as written: "show_h5_forced", "show_h5_entrance",
// "show_h5_condition3", and every top-level member named by an entry of their comma lists.
struct ConfigH5 {
    nlohmann::json forced = nullptr;
    nlohmann::json entrance = nullptr;
    nlohmann::json condition3 = nullptr;
    std::map<std::string, nlohmann::json> entries;
};
