/*
 * Builds the app configuration in layers: the packaged file first, then the last good server
 * answer from the local cache, then a fresh answer. The constructor runs Load, whose FromJson
 * fills the sections, among them the server address and answer key that the later steps need.
 * CheckWithServer applies the cache and sends the request; OnAnswer passes the body to ParseJson,
 * which unpacks it and lets ApplyAnswerData overlay single values. Only an answer that was applied
 * is written to the cache. The app identifier and address override live outside the instance, so
 * they can be set before it exists.
 */
#include "game/config/ConfigManager.h"

#include "game/config/ConfigCipher.h"
#include "game/core/LocalDataUtil.h"
#include "game/core/TimerManager.h"

#include "engine/core/Log.h"
#include "engine/core/OutsideJson.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Resources.h"
#include "engine/platform/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#ifndef COINPUSHER_DEFAULT_APP_ID
#error "COINPUSHER_DEFAULT_APP_ID must be set by the build"
#endif

using engine::Log;
using nlohmann::json;

// Contents
//   1. The overrides
//   2. Text helpers
//   3. The packaged file
//   4. The server refresh
//   5. The server answer

// ---------------------------------------------------------------------------------------------
// 1. The overrides
// ---------------------------------------------------------------------------------------------
namespace {

// Held apart from the manager because the constructor already needs the app identifier to decipher
// the packaged file.
struct Overrides {
    std::string appId = COINPUSHER_DEFAULT_APP_ID;
    std::string serverUrl;
};

// A function-local static is built on first use, so callers do not depend on the order in which
// static objects start.
Overrides& State() {
    static Overrides state;
    return state;
}

}  // namespace

void ConfigManager::Reset() {
    ResetForTests();
    // The overrides do not belong to the instance, so they have to be put back to the build's
    // default separately.
    State() = Overrides{};
}

void ConfigManager::SetAppId(std::string appId) {
    if (appId.empty()) {
        Log::Error("ConfigManager: SetAppId needs a non-empty identifier; keeping {}", State().appId);
        return;
    }
    // The identifier keys the local cipher, so it should be set before the first use of the
    // manager. A later change also affects the cache: text stored under the old identifier is then
    // read with another key.
    if (HasInstance())
        Log::Warn("ConfigManager: app identifier set after the packaged file was read; it keys only later texts");
    State().appId = std::move(appId);
}

const std::string& ConfigManager::AppId() { return State().appId; }

// An empty text returns to the address from the packaged file; the value kNoServer switches the
// request off.
void ConfigManager::SetServerUrlOverride(std::string url) { State().serverUrl = std::move(url); }

namespace {
// A delay any frame's time passes: the timer fires in the next frame's update.
constexpr float kNextFrame = 1e-6f;
}  // namespace

// Loading here means the packaged values are in place before a caller can reach the instance.
ConfigManager::ConfigManager() { Load(); }

std::optional<std::string> ConfigManager::Encrypt(const std::string& content) const {
    return ConfigCipher::Encrypt(content, AppId());
}

std::optional<std::string> ConfigManager::Decipher(const std::string& content) const {
    return ConfigCipher::Decipher(content, AppId());
}

std::optional<std::string> ConfigManager::Decrypt(const std::string& text, const std::string& key) const {
    return ConfigCipher::Decrypt(text, key);
}

std::string ConfigManager::LocalData() const { return engine::PrefsStore::Instance().GetString(Key, ""); }

void ConfigManager::SetLocalData(const std::string& value) { engine::PrefsStore::Instance().SetString(Key, value); }

// ---------------------------------------------------------------------------------------------
// 2. Text helpers
// ---------------------------------------------------------------------------------------------
namespace {

// A member as text: texts as they are, numbers and booleans written out, anything else empty.
std::string Text(const json& node, const char* key) {
    if (!node.is_object()) return {};
    auto it = node.find(key);
    if (it == node.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number() || it->is_boolean()) return it->dump();
    return {};
}

// Gives a shared null when the member is absent or the node is no object, so lookups can be
// chained without checks: a packaged file without "libs" ends in empty texts. The result refers
// into `node`, which must outlive it.
const json& Member(const json& node, const char* key) {
    static const json none = nullptr;
    if (!node.is_object()) return none;
    auto it = node.find(key);
    return it == node.end() ? none : *it;
}

std::string Lower(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
    // above 0x7f would be as plain char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

std::string Trim(std::string_view s) {
    auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    auto last = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(first, last - first + 1));
}

// Parts are trimmed and empty ones kept: "a,,b" gives three parts, and an empty text gives one
// empty part. Callers that want real entries have to skip the empties.
std::vector<std::string> Split(std::string_view s, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t end = s.find(sep, start);
        parts.push_back(Trim(s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

std::optional<int> ParseIntText(std::string_view s) {
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The number must fill the whole text, so "12x", "+5" and an empty text give none; so does a
    // value too large for int.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return value;
}

std::optional<double> ParseDoubleText(std::string_view s) {
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Same strictness as for integers, and "inf" or "nan" are refused too, so no such value
    // reaches the later division.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// An integer member: a JSON integer in range, or a text holding one.
std::optional<int> AsInt(const json& v) {
    if (v.is_number_integer()) {
        auto n = v.get<long long>();
        // 3000000000 gives none instead of a wrapped number. A JSON number with a fraction or
        // exponent is no integer here and also gives none.
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(n);
    }
    if (v.is_number_unsigned()) {
        auto n = v.get<unsigned long long>();
        if (n > static_cast<unsigned long long>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(n);
    }
    // A quoted number counts as well: " 12 " is trimmed and read as 12.
    if (v.is_string()) return ParseIntText(Trim(v.get<std::string>()));
    return std::nullopt;
}

// "code_n" pairs separated by commas; a pair that is not exactly two parts with a number is skipped.
template <class N, class Parse>
std::map<std::string, N> ParsePairs(const std::string& text, Parse parse) {
    // "US_500, br_x" gives {"us": 500}: the code is lowered and the second pair fails to parse.
    // When a code occurs twice, the last number wins.
    std::map<std::string, N> out;
    for (auto& pair : Split(text, ',')) {
        auto parts = Split(pair, '_');
        if (parts.size() != 2 || parts[0].empty()) continue;
        if (auto n = parse(parts[1])) out[Lower(parts[0])] = static_cast<N>(*n);
    }
    return out;
}

// The composite format of the server address: "{0}" is the argument, "{{" and "}}" are braces.
std::optional<std::string> FormatAddress(const std::string& format, const std::string& arg) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Doubled braces are tested before the placeholder, so "{{0}}" comes out as the literal
        // "{0}". compare stops at the end of the text, so a brace in last place is handled as
        // well.
        if (c == '{' && format.compare(i, 2, "{{") == 0) {
            out += '{';
            ++i;
        } else if (c == '}' && format.compare(i, 2, "}}") == 0) {
            out += '}';
            ++i;
        } else if (c == '{' && format.compare(i, 3, "{0}") == 0) {
            out += arg;
            // Two characters here and one by the loop step over "{0}". The inserted argument is
            // not scanned again, so braces in it would do no harm.
            i += 2;
        } else if (c == '{' || c == '}') {
            // A lone brace or another index spoils the whole address; no half-filled one is
            // returned.
            return std::nullopt;
        } else {
            out += c;
        }
    }
    return out;
}

// The package name goes into a URL: everything but the unreserved characters is escaped.
std::string UrlEscape(const std::string& s) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Going byte by byte as unsigned keeps the table index in range: a space becomes "%20" and "é"
    // becomes "%C3%A9".
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0f];
        }
    }
    return out;
}

}  // namespace

// Splits at the first underscore and stores the code in upper case, unlike ParsePairs, which
// lowers it, so look-ups must use the matching case. "us_30,br,de_1_2" gives only {"US": 30}: "br"
// has no underscore and "1_2" is no number.
std::map<std::string, int> ConfigManager::ParseLimits(const std::string& text) {
    std::map<std::string, int> limits;
    for (auto& pair : Split(text, ',')) {
        auto sep = pair.find('_');
        if (sep == std::string::npos || sep == 0) continue;
        auto limit = ParseIntText(Trim(std::string_view(pair).substr(sep + 1)));
        if (!limit) continue;
        limits[Upper(Trim(std::string_view(pair).substr(0, sep)))] = *limit;
    }
    return limits;
}

// ---------------------------------------------------------------------------------------------
// 3. The packaged file
// ---------------------------------------------------------------------------------------------
void ConfigManager::Load() {
    // An absent file and an empty one are treated alike. The three failure paths return before
    // isLoad_ is assigned and leave the members at their defaults.
    std::string packaged = engine::Resources::LoadText(PackagedPath).value_or("");
    if (packaged.empty()) {
        Log::Error("没找到文件 {}", PackagedPath);
        return;
    }
    // A wrong app identifier also shows up here, since it leads to a different key.
    auto plain = Decipher(packaged);
    if (!plain) {
        Log::Error("ConfigManager: {} does not decipher for app {}; using the built-in defaults", PackagedPath, AppId());
        return;
    }
    json node = engine::OutsideJson::Parse(*plain);
    if (!node.is_object()) {
        Log::Error("ConfigManager: {} is not one JSON object; using the built-in defaults", PackagedPath);
        return;
    }
    isLoad_ = FromJson(*plain, node);
}

bool ConfigManager::FromJson(const std::string& text, const json& node) {
    if (!node.is_object()) {
        Log::Error("ConfigManager: FromJson needs a JSON object");
        return false;
    }
    // The source text and the parsed tree are both kept next to the fields read from them.
    text_ = text;
    node_ = node;

    version_ = Text(node, "build_version");
    mmKey_ = Text(node, "mm_key");
    basic_.version = Text(node, "version");
    basic_.platform = Text(node, "platform");
    basic_.abTestServer = Text(node, "abTestServer");
    basic_.oneSignalAppID = Text(node, "oneSignal_AppID");
    basic_.bIName = Text(node, "bi_name");
    basic_.gameName = Text(Member(node, "Language_game_name"), "Us");
    basic_.packageName = Text(node, "package_name");
    basic_.email = Text(node, "email");

    // Numbers are replaced only when the member reads as an integer, so a default survives a bad
    // value. The text fields above are assigned in any case and become empty when their member is
    // absent.
    if (auto n = AsInt(Member(node, "iv_need_no_rv_times"))) noRvTimes_ = *n;
    if (auto n = AsInt(Member(node, "confirm_conversion_need_count"))) confirmConversionNeedCount_ = *n;
    h5Config_.forced = Member(node, "show_h5_forced");
    h5Config_.entrance = Member(node, "show_h5_entrance");
    h5Config_.condition3 = Member(node, "show_h5_condition3");
    // Each of the three members may be a comma-separated list of names, and each name is looked up
    // at the top level of the same file. For "a,b" the members "a" and "b" are copied to entries;
    // names that are not there are passed over.
    for (const json* list : {&h5Config_.forced, &h5Config_.entrance, &h5Config_.condition3}) {
        if (!list->is_string()) continue;
        for (auto& entry : Split(list->get<std::string>(), ','))
            if (!entry.empty() && node.contains(entry)) h5Config_.entries[entry] = node[entry];
    }

    const json& libs = Member(node, "libs");
    const json& dataEye = Member(libs, "data_eye");
    dataServer_.AppID = Text(dataEye, "app_id");
    dataServer_.ServerUrl = Text(dataEye, "server_url");
    // ServerAddress uses jsonUrl and ParseJson uses infoPKey, so the packaged file has to be read
    // before a server answer can be fetched or opened.
    dataServer_.jsonUrl = Text(dataEye, "json_url");
    dataServer_.infoPKey = Text(dataEye, "info_pkey");
    dataServer_.iPUrl = Text(dataEye, "ip_url");
    dataServer_.afUrl = Text(dataEye, "af_url");

    const json& max = Member(libs, "max");
    mediation_.sdkKey = Text(max, "sdk_key");
    mediation_.interstitialAdUnitId = Text(max, "interstitial_ad_unit_id");
    mediation_.interstitialAdUnitId2 = Text(max, "interstitial_ad_unit_id2");
    mediation_.rewardedAdUnitId = Text(max, "rewarded_ad_unit_id");
    mediation_.rewardedAdUnitId2 = Text(max, "rewarded_ad_unit_id2");
    mediation_.bannerAdUnitId = Text(max, "max_banner_ad_unit_id");
    mediation_.openAdUnitId = Text(max, "open_ad_unit_id");
    mediation_.mrecAdUnitId = Text(max, "MREC_ad_unit_id");
    // These are the starting limits; a server answer that carries usable limits replaces them.
    mediation_.FbLimits = ParseLimits(Text(max, "fb_rv_limit"));
    mediation_.admob = Text(max, "admob");
    mediation_.bigoAppId = Text(max, "bigo_app_id");
    mediation_.bigoOpenId = Text(max, "bigo_open_id");
    mediation_.bigoRvId = Text(max, "bigo_rv_id");
    mediation_.bigoIvId = Text(max, "bigo_iv_id");
    mediation_.kwaiAppId = Text(max, "kwai_app_id");
    mediation_.kwaiToken = Text(max, "kwai_token");
    mediation_.kwaiRvId = Text(max, "kwai_rv_id");
    mediation_.kwaiIvId = Text(max, "kwai_iv_id");

    const json& adjust = Member(libs, "adjust");
    attribution_.appId = Text(adjust, "app_id");
    // Kept as raw JSON rather than as text, so its inner structure stays available.
    attribution_.events = Member(adjust, "events");
    social_.appId = Text(Member(libs, "facebook"), "app_id");
    conversion_.devKey = Text(Member(libs, "appsflyer"), "dev_key");
    const json& topon = Member(libs, "topon");
    altMediation_.appId = Text(topon, "app_id");
    altMediation_.appKey = Text(topon, "app_key");
    altMediation_.interstitialAdUnitId = Text(topon, "interstitial_ad_unit_id");
    altMediation_.rewardedAdUnitId = Text(topon, "rewarded_ad_unit_id");
    return true;
}

// ---------------------------------------------------------------------------------------------
// 4. The server refresh
// ---------------------------------------------------------------------------------------------
std::string ConfigManager::ServerAddress() const {
    const std::string& overrideUrl = State().serverUrl;
    // The override wins over the packaged address, and both go through the same placeholder step.
    const std::string& format = overrideUrl.empty() ? dataServer_.jsonUrl : overrideUrl;
    if (format.empty()) {
        Log::Error("ConfigManager: no configuration server address (json_url is empty)");
        return {};
    }
    // The package name is escaped before it is inserted, so its characters cannot change the
    // structure of the URL. An empty result tells the caller that no request can be made.
    auto address = FormatAddress(format, UrlEscape(basic_.packageName));
    if (!address) {
        Log::Error("ConfigManager: the configuration server address has a broken placeholder: {}", format);
        return {};
    }
    return *address;
}

void ConfigManager::ApplyCachedAnswer() {
    std::string cached = LocalData();
    if (cached.empty()) return;
    // The cache holds the answer as the server sent it, with its "data" still enciphered, inside
    // the local cipher. After this step it takes the same ParseJson route as a fresh answer.
    auto answer = Decipher(cached);
    if (answer && ParseJson(*answer)) return;
    // Kept aside (and logged there) rather than dropped; the next good answer fills the cache.
    LocalDataUtil::KeepDamaged(Key, cached, answer ? "the answer in it does not apply" : "it does not decipher");
    // Without the delete the same unusable text would be tried again at the next check.
    LocalDataUtil::Delete(Key);
}

void ConfigManager::CheckWithServer(std::function<void()> cb) {
    // Comes before the request so that the last good values apply while it runs, and remain if it
    // fails. It also happens when no server is asked.
    ApplyCachedAnswer();

    std::string address;
    if (State().serverUrl == kNoServer)
        Log::Info("ConfigManager: no configuration server is asked (--config-url none)");
    else
        address = ServerAddress();
    if (address.empty()) {
        // As a request that fails would: after the rest of the start-up, which it must not overtake.
        TimerManager::Instance().StartTimer(this, 0.0f, 1, [cb = std::move(cb)] { if (cb) cb(); }, kNextFrame);
        return;
    }
    engine::WebRequestOptions options;
    options.connectTimeout = kConnectTimeoutSeconds;
    options.totalTimeout = kTotalTimeoutSeconds;
    options.maxBytes = kMaxAnswerBytes;
    // The callback captures `this`, which may be gone when the answer arrives. The weak pointer
    // tells, and has to be tested before a member is touched; in that case cb is not called
    // either.
    std::weak_ptr<bool> alive = alive_;
    engine::WebRequest::Get(address, options, [this, alive, cb = std::move(cb)](const engine::WebResponse& response) {
        // The service was reset (a test's fresh world) while the request ran: nowhere to apply it.
        if (alive.expired()) return;
        OnAnswer(response.status, response.ok, response.error, response.body, cb);
    });
}

// Whatever the outcome, cb runs once at the end, after the values are applied, so a caller waiting
// on it goes on after a failed request too.
void ConfigManager::OnAnswer(long status, bool ok, const std::string& error, const std::string& body,
                             const std::function<void()>& cb) {
    if (!ok) {
        Log::Warn("ConfigManager: configuration request failed (status {}, {}); keeping the values we have", status,
                  error);
    } else if (!ParseJson(body)) {
        // ParseJson has logged why; a bad answer neither applies nor replaces the cache.
    } else if (auto cached = Encrypt(body)) {
        // Reached only when the answer was applied and also enciphered for the cache. If the
        // enciphering fails, the new values stay in use but the flag and the cache are left alone.
        serverConfigOk_ = true;
        SetLocalData(*cached);
    }
    if (cb) cb();
}

// ---------------------------------------------------------------------------------------------
// 5. The server answer
// ---------------------------------------------------------------------------------------------
bool ConfigManager::ParseJson(const std::string& content) {
    // Preset for the case in which the text parses well but lacks the member, where the parser has
    // no complaint of its own.
    std::string why = "it has no \"data\"";
    json outer = engine::OutsideJson::Parse(content, &why);
    if (!outer.is_object() || !outer.contains("data")) {
        Log::Error("ConfigManager: the server answer is not a JSON object with \"data\" ({})", why);
        return false;
    }
    if (!outer["data"].is_string()) {
        Log::Error("ConfigManager: the server answer's \"data\" is not a text");
        return false;
    }
    // The key comes from the packaged file. If that was not loaded the key is empty, and Decrypt
    // refuses it by its length.
    auto plain = Decrypt(outer["data"].get<std::string>(), dataServer_.infoPKey);
    if (!plain) return false;  // the cipher has said why
    // Bytes ahead of the JSON are skipped by searching for its opening. The match is literal, so
    // "extends" has to start the first member's name with no blank after the brace.
    auto start = plain->find("{\"extends");
    if (start == std::string::npos) {
        Log::Error("ConfigManager: the deciphered server answer holds no {{\"extends");
        return false;
    }
    // The cipher's padding stays after the JSON (the answer is not unpadded); drop it, then
    // require exactly one JSON object, so a cut or garbled answer does not half-apply.
    std::string_view body = ConfigCipher::TrimPadding(std::string_view(*plain).substr(start));
    json inner = engine::OutsideJson::Parse(body, &why);
    if (!inner.is_object()) {
        Log::Error("ConfigManager: the deciphered server answer does not read: {}", why);
        return false;
    }
    // "extends" stands for "data" when it is there; read in place, never copied.
    auto data = inner.find("extends");
    // The search above has no closing quote and also accepts a longer first name that begins with
    // "extends"; "data" is then the member to read.
    if (data == inner.end()) data = inner.find("data");
    if (data == inner.end() || !data->is_object()) {
        Log::Error("ConfigManager: the deciphered server answer has no \"data\" object");
        return false;
    }
    // Nothing has been changed up to here, so an answer refused by one of the checks above leaves
    // the current values as they were.
    ApplyAnswerData(*data);
    return true;
}

// Overlays the values already held: a member absent from the answer keeps its earlier value. It
// can run twice in one start, for the cached answer and for the fresh one, so the handlers called
// below must cope with being called again.
void ConfigManager::ApplyAnswerData(const json& data) {
    if (data.contains("open_bi")) {
        if (auto n = AsInt(data["open_bi"])) {
            // Any integer other than 0 means on. The value is stored before the handler is called,
            // so a handler that reads it back sees the new state.
            openBI_ = *n != 0;
            if (onOpenBI_) onOpenBI_(*openBI_);
        } else {
            Log::Warn("ConfigManager: answer member open_bi is not an integer; skipped");
        }
    }
    if (data.contains("ab_group") && data["ab_group"].is_string()) {
        groupId_ = data["ab_group"].get<std::string>();
        if (onGroupId_) onGroupId_(*groupId_);
    }

    std::string ltv = Text(data, "af_init_ltv");
    if (!ltv.empty()) {
        // The numbers arrive in ten-thousandths: "us_500" is stored as 500 / 10000 = 0.05 under
        // "us". Codes the answer does not name keep their earlier entry. The hour value below is
        // read only when this text is present.
        for (auto& [code, n] : ParsePairs<double>(ltv, ParseDoubleText)) afInitNeedLtv_[code] = n / 10000.0;
        if (auto n = AsInt(Member(data, "af_init_ltv_hour"))) afInitNeedLtvHour_ = *n;
    }

    auto limits = ParseLimits(Text(Member(data, "max"), "fb_rv_limit"));
    // Replaces the whole map and does not merge it. An absent or unreadable list gives an empty
    // map, and the earlier limits stay.
    if (!limits.empty()) mediation_.FbLimits = std::move(limits);

    std::string special = Text(data, "special_af_init");
    // An absent text leaves the map alone: the split gives one empty part, which is no pair.
    // Present codes are merged in one by one.
    for (auto& [code, n] : ParsePairs<int>(special, ParseIntText)) specialAfInitNeed_[code] = n;

    if (data.contains("no_af_init_country")) {
        // Cleared because the member is there, so an empty list from the server removes the
        // earlier countries. Unlike the maps above, the codes keep the case in which they were
        // sent.
        noAfInitCountry_.clear();
        for (auto& code : Split(Text(data, "no_af_init_country"), ','))
            if (!code.empty()) noAfInitCountry_.push_back(code);
    }
    if (data.contains("kwai_open_country")) kwaiOpenCountry_ = Lower(Text(data, "kwai_open_country"));

    if (auto n = AsInt(Member(data, "af_init_need_ad"))) afInitNeedAd_ = *n;
    if (auto n = AsInt(Member(data, "open_bidding"))) openBidding_ = *n;
    if (auto n = AsInt(Member(data, "bigo_price_rate"))) bigoPriceRate_ = static_cast<float>(*n);
    // This and the next value also occur in the packaged file; the server's number takes over, but
    // only when it reads as an integer.
    if (auto n = AsInt(Member(data, "confirm_conversion_need_count"))) confirmConversionNeedCount_ = *n;
    if (auto n = AsInt(Member(data, "iv_need_no_rv_times"))) noRvTimes_ = *n;

    // For these texts presence decides: an empty text in the answer clears the value, while an
    // absent member leaves it.
    if (data.contains("bigo_url")) bigoUrl_ = Text(data, "bigo_url");
    if (data.contains("bigo_url_country")) bigoUrlCountry_ = Text(data, "bigo_url_country");
    if (data.contains("no_bigo_bidding_country")) noBigoBiddingCountry_ = Text(data, "no_bigo_bidding_country");
}
