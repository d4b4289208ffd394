#pragma once
// The app configuration: SDK ids and keys, ad unit ids, the configuration server's address and a
// few switches the server may change.
//
// Three sources, applied in this order:
//   1. the packaged file "Config/config_a" (local cipher), read when the service is first used;
//   2. the last good server answer, cached under "config_l" (local cipher), applied by
//      CheckWithServer before it sends its request;
//   3. the fresh answer of the configuration server (answer cipher), when it arrives.
// An answer that does not decipher or parse changes nothing: no value, no cache, no flag.
#include "game/config/ConfigSections.h"
#include "game/core/Singleton.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ConfigManager : public Singleton<ConfigManager> {
    friend class Singleton<ConfigManager>;

public:
    // Store key of the cached server answer.
    static constexpr const char* Key = "config_l";
    // Where a cached answer that no longer reads is kept, so it is never silently lost (the first
    // free of "config_l.damaged", "config_l.damaged.2", ...).
    static constexpr const char* DamagedKey = "config_l.damaged";
    static constexpr const char* PackagedPath = "Config/config_a";

    // The request to the configuration server: it never holds up the start for long, and a huge
    // answer is cut off rather than read into memory.
    static constexpr double kConnectTimeoutSeconds = 5.0;
    static constexpr double kTotalTimeoutSeconds = 10.0;
    static constexpr std::size_t kMaxAnswerBytes = 256 * 1024;

    // Instance() creates the service and reads the packaged file on first use.
    // Reset drops the instance and the overrides below (tests); a request still in flight
    // completes into nothing, as it does after any other reset of the singletons.
    static void Reset();

    // The installed app's identifier, which keys the local cipher (the app's "--app-id").
    // Set it before the first Instance(): the packaged file is read with the identifier of then.
    static void SetAppId(std::string appId);
    static const std::string& AppId();
    // Replaces the packaged "json_url" (tests point it at a loopback server); "{0}" still works.
    // kNoServer asks no server at all: the check ends as a failed one would, on the next frame.
    static void SetServerUrlOverride(std::string url);
    static constexpr const char* kNoServer = "none";

    // Applies the cached answer, then fetches a fresh one; `cb` runs on the main thread when the
    // fetch ends, whatever its outcome (when no request can be sent, at the next frame).
    void CheckWithServer(std::function<void()> cb);

    // The local cipher with this app's identifier, and the server-answer cipher.
    std::optional<std::string> Encrypt(const std::string& content) const;
    std::optional<std::string> Decipher(const std::string& content) const;
    std::optional<std::string> Decrypt(const std::string& text, const std::string& key) const;

    // Applies a server answer ({"data":"<enciphered>"}); false, with a log line and nothing
    // changed, when it does not decipher or parse.
    bool ParseJson(const std::string& content);
    // Applies the plain packaged file.
    bool FromJson(const std::string& text, const nlohmann::json& node);

    // The cached server answer (enciphered) under "config_l".
    std::string LocalData() const;
    void SetLocalData(const std::string& value);

    // The two answer members that belong to other services: the analytics switch ("open_bi")
    // and the player's A/B group ("ab_group"). Start-up wires them to their owners.
    void SetOpenBIHandler(std::function<void(bool)> handler) { onOpenBI_ = std::move(handler); }
    void SetGroupIdHandler(std::function<void(const std::string&)> handler) { onGroupId_ = std::move(handler); }

    // The address CheckWithServer asks: the server URL with the package name in place of "{0}".
    // Empty (and logged) when there is none or its format is broken.
    std::string ServerAddress() const;

    // ---- The packaged file ----
    const std::string& text() const { return text_; }
    const nlohmann::json& node() const { return node_; }
    bool isLoad() const { return isLoad_; }
    const std::string& version() const { return version_; }
    const std::string& mmKey() const { return mmKey_; }
    const Basic& basic() const { return basic_; }
    const ConfigDataServer& DataServer() const { return dataServer_; }
    const ConfigMediation& Mediation() const { return mediation_; }
    const ConfigAttribution& Attribution() const { return attribution_; }
    const ConfigSocial& Social() const { return social_; }
    const ConfigConversion& Conversion() const { return conversion_; }
    const ConfigAltMediation& AltMediation() const { return altMediation_; }
    const ConfigH5& H5Config() const { return h5Config_; }

    // ---- Set by a server answer ----
    bool ServerConfigOk() const { return serverConfigOk_; }
    // The last "open_bi" and "ab_group" an answer carried (none until one did).
    std::optional<bool> OpenBI() const { return openBI_; }
    const std::optional<std::string>& GroupId() const { return groupId_; }
    // Kept values with no behaviour in the game.
    int AfInitNeedLtvHour() const { return afInitNeedLtvHour_; }
    const std::map<std::string, int>& SpecialAfInitNeed() const { return specialAfInitNeed_; }
    const std::vector<std::string>& NoAfInitCountry() const { return noAfInitCountry_; }
    const std::map<std::string, double>& AfInitNeedLtv() const { return afInitNeedLtv_; }
    int AfInitNeedAd() const { return afInitNeedAd_; }
    int OpenBidding() const { return openBidding_; }
    float BigoPriceRate() const { return bigoPriceRate_; }
    const std::string& KwaiOpenCountry() const { return kwaiOpenCountry_; }
    int ConfirmConversionNeedCount() const { return confirmConversionNeedCount_; }
    int NoRvTimes() const { return noRvTimes_; }
    const std::string& BigoUrl() const { return bigoUrl_; }
    const std::string& BigoUrlCountry() const { return bigoUrlCountry_; }
    const std::string& NoBigoBiddingCountry() const { return noBigoBiddingCountry_; }

    // "CC_n,ALL_m,...": country code (upper case) or ALL -> integer limit; bad pairs are skipped.
    static std::map<std::string, int> ParseLimits(const std::string& text);

private:
    ConfigManager();

    void Load();
    void ApplyCachedAnswer();
    void OnAnswer(long status, bool ok, const std::string& error, const std::string& body,
                  const std::function<void()>& cb);
    void ApplyAnswerData(const nlohmann::json& data);

    // Expires with this instance; an answer that lands later finds nothing to apply to.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::function<void(bool)> onOpenBI_;
    std::function<void(const std::string&)> onGroupId_;

    std::string text_;
    nlohmann::json node_ = nullptr;
    bool isLoad_ = false;
    bool serverConfigOk_ = false;

    std::string version_;
    std::string mmKey_;
    Basic basic_;
    ConfigDataServer dataServer_;
    ConfigMediation mediation_;
    ConfigAttribution attribution_;
    ConfigSocial social_;
    ConfigConversion conversion_;
    ConfigAltMediation altMediation_;
    ConfigH5 h5Config_;

    std::optional<bool> openBI_;
    std::optional<std::string> groupId_;
    int afInitNeedLtvHour_ = 48;
    std::map<std::string, int> specialAfInitNeed_;
    std::vector<std::string> noAfInitCountry_;
    std::map<std::string, double> afInitNeedLtv_;
    int afInitNeedAd_ = 0;
    int openBidding_ = 5;
    float bigoPriceRate_ = 1.0f;
    std::string kwaiOpenCountry_ = "us,br,id";
    int confirmConversionNeedCount_ = 0;
    int noRvTimes_ = 3;
    std::string bigoUrl_;
    std::string bigoUrlCountry_;
    std::string noBigoBiddingCountry_;
};
