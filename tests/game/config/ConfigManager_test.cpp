// ConfigManager against the real configuration server on a loopback port: the packaged file, the
// cached answer, the fresh answer, and every way an answer can be bad.
#include "game/config/ConfigManager.h"
#include "game/core/TimerManager.h"

#include "support/ChildProcess.h"
#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Resources.h"
#include "engine/platform/WebRequest.h"
#include "game/config/ConfigCipher.h"

#include <gtest/gtest.h>

using configtest::ConfigServer;
using configtest::ReadFile;
using configtest::TempDir;
using configtest::WriteFile;
using nlohmann::json;

namespace {

// Takes ConfigManager through a start: it deciphers the packaged file, applies the answer cached
// in PrefsStore, then asks the server and caches what it accepts. The fixture enciphers the
// repository's own source file and takes the answer key from it, so Answer can build texts the
// game is able to read. A test first chooses the server address, then runs CheckWithServer and
// waits for it, mostly through CheckToTheEnd. The store, the web requests, the resource roots and
// ConfigManager are shared by the whole process, so the fixture sets them up and clears them
// around the tests.
const char* const kAppId = "com.test.coinpusher";

// The loops in the tests keep one order: Reset, SetAppId, store contents, server address, check.
// An address set late would not be the one the check asks.
class ConfigManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::WebRequest::Reset();
        std::filesystem::create_directories(dir / "data");
        // The cache lives in this store, so it must be open before anything reads or writes
        // LocalData. The temporary folder keeps a test's cache away from the other tests.
        ASSERT_TRUE(engine::PrefsStore::Instance().Open(dir / "data"));
        // The game's own packaged source, enciphered for this test's app identifier; our
        // folder is searched before the build's assets.
        source = json::parse(ReadFile(std::filesystem::path(COINPUSHER_SOURCE_DIR) / "assets/Config/config_source.json"));
        WriteFile(dir / "assets/Config/config_a", *ConfigCipher::Encrypt(source.dump(2), kAppId));
        engine::Resources::SetRoots({dir / "assets"});
        ConfigManager::Reset();
        ConfigManager::SetAppId(kAppId);
        // The game reads the same member as DataServer().infoPKey, so answers enciphered with it
        // are the ones the game can decipher.
        answerKey = source["libs"]["data_eye"]["info_pkey"].get<std::string>();
    }

    void TearDown() override {
        // ConfigManager goes first: after its Reset a late answer is ignored, so nothing tries to
        // save a cache while the store is being closed.
        ConfigManager::Reset();
        engine::WebRequest::Reset();
        engine::PrefsStore::Instance().Close();
        engine::Resources::SetRoots({});
    }

    // A server answer as the server sends it: {"data": Base64(AES-CBC(plain))}.
    std::string Answer(const std::string& plain, const std::string& key = "") const {
        // An empty `key` stands for the packaged one; another key is passed to make an answer the
        // game cannot read.
        return json{{"data", *ConfigCipher::EncryptServer(plain, key.empty() ? answerKey : key)}}.dump();
    }

    // Starts the server with `answer` as its bytes and points the game at it.
    std::unique_ptr<ConfigServer> Serve(const std::string& answer, std::vector<std::string> extra = {}) {
        // The counter gives each answer a file of its own (answer0, answer1 and so on), so a later
        // call does not overwrite what an earlier server was given.
        auto file = dir / ("answer" + std::to_string(serverCount++));
        WriteFile(file, answer);
        std::vector<std::string> args{"--answer", file.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        auto server = std::make_unique<ConfigServer>(args);
        EXPECT_TRUE(server->started());
        // The address can be set only once the server has started, because its port is not known
        // before. The caller must hold the returned pointer until the check is over, as the port
        // goes quiet when the server is destroyed.
        ConfigManager::SetServerUrlOverride(server->Url());
        return server;
    }

    // Points the game at a loopback port where nothing listens any more.
    void ServerDown() {
        int port = 0;
        WriteFile(dir / "nothing", "");
        {
            // A server is started just to learn a port that was free a moment ago; it is gone at
            // the end of this block, and requests to that port then fail.
            ConfigServer gone({"--answer", (dir / "nothing").string()});
            EXPECT_TRUE(gone.started());
            port = gone.port();
        }
        // {0} is left in the text because ServerAddress puts the package name there.
        ConfigManager::SetServerUrlOverride("http://127.0.0.1:" + std::to_string(port) + "/config?package={0}");
    }

    // CheckWithServer to its end; true when the completion callback ran.
    bool CheckToTheEnd() {
        bool ran = false;
        // The callback writes to a local variable by reference, so it has to run before this
        // method returns; the wait and the frame update below give it both of its chances.
        ConfigManager::Instance().CheckWithServer([&ran] { ran = true; });
        EXPECT_TRUE(engine::WebRequest::WaitIdleForTests(30.0));
        TimerManager::Instance().Update(1.0f / 60.0f);  // a check that sent no request ends on the next frame
        return ran;
    }

    void SeedCache(const std::string& answer) {
        // The cache has two layers: the answer, whose "data" is already in the server's cipher, is
        // enciphered again as a whole with the local one.
        ConfigManager::Instance().SetLocalData(*ConfigCipher::Encrypt(answer, kAppId));
    }

    TempDir dir;
    json source;
    std::string answerKey;
    int serverCount = 0;
};

TEST_F(ConfigManagerTest, PackagedFileFillsEveryField) {
    auto& config = ConfigManager::Instance();
    ASSERT_TRUE(config.isLoad());
    // The deciphered text is compared as parsed JSON, so the indentation that dump(2) added does
    // not matter.
    EXPECT_EQ(json::parse(config.text()), source);

    // Pairs a place in the source file with the value the game read from it. The expectation comes
    // from the source itself, so editing a value there needs no change here, but a renamed member
    // makes at() throw.
    struct Field {
        const char* pointer;
        const std::string& value;
    };
    const Field fields[] = {
        {"/build_version", config.version()},
        {"/mm_key", config.mmKey()},
        {"/version", config.basic().version},
        {"/bi_name", config.basic().bIName},
        {"/platform", config.basic().platform},
        {"/Language_game_name/Us", config.basic().gameName},
        {"/package_name", config.basic().packageName},
        {"/email", config.basic().email},
        {"/oneSignal_AppID", config.basic().oneSignalAppID},
        {"/abTestServer", config.basic().abTestServer},
        {"/libs/data_eye/app_id", config.DataServer().AppID},
        {"/libs/data_eye/server_url", config.DataServer().ServerUrl},
        {"/libs/data_eye/ip_url", config.DataServer().iPUrl},
        {"/libs/data_eye/json_url", config.DataServer().jsonUrl},
        {"/libs/data_eye/af_url", config.DataServer().afUrl},
        {"/libs/data_eye/info_pkey", config.DataServer().infoPKey},
        {"/libs/max/sdk_key", config.Mediation().sdkKey},
        {"/libs/max/interstitial_ad_unit_id", config.Mediation().interstitialAdUnitId},
        {"/libs/max/interstitial_ad_unit_id2", config.Mediation().interstitialAdUnitId2},
        {"/libs/max/rewarded_ad_unit_id", config.Mediation().rewardedAdUnitId},
        {"/libs/max/rewarded_ad_unit_id2", config.Mediation().rewardedAdUnitId2},
        {"/libs/max/max_banner_ad_unit_id", config.Mediation().bannerAdUnitId},
        {"/libs/max/open_ad_unit_id", config.Mediation().openAdUnitId},
        {"/libs/max/MREC_ad_unit_id", config.Mediation().mrecAdUnitId},
        {"/libs/max/admob", config.Mediation().admob},
        {"/libs/max/bigo_app_id", config.Mediation().bigoAppId},
        {"/libs/max/bigo_open_id", config.Mediation().bigoOpenId},
        {"/libs/max/bigo_rv_id", config.Mediation().bigoRvId},
        {"/libs/max/bigo_iv_id", config.Mediation().bigoIvId},
        {"/libs/max/kwai_app_id", config.Mediation().kwaiAppId},
        {"/libs/max/kwai_token", config.Mediation().kwaiToken},
        {"/libs/max/kwai_rv_id", config.Mediation().kwaiRvId},
        {"/libs/max/kwai_iv_id", config.Mediation().kwaiIvId},
        {"/libs/adjust/app_id", config.Attribution().appId},
        {"/libs/facebook/app_id", config.Social().appId},
        {"/libs/appsflyer/dev_key", config.Conversion().devKey},
        {"/libs/topon/app_id", config.AltMediation().appId},
        {"/libs/topon/app_key", config.AltMediation().appKey},
        {"/libs/topon/interstitial_ad_unit_id", config.AltMediation().interstitialAdUnitId},
        {"/libs/topon/rewarded_ad_unit_id", config.AltMediation().rewardedAdUnitId},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.pointer);
        EXPECT_EQ(f.value, source.at(json::json_pointer(f.pointer)).get<std::string>());
    }
    EXPECT_EQ(config.Attribution().events, source.at(json::json_pointer("/libs/adjust/events")));
    EXPECT_EQ(config.Mediation().FbLimits,
              ConfigManager::ParseLimits(source.at(json::json_pointer("/libs/max/fb_rv_limit")).get<std::string>()));
    // Without this, the comparison above would also hold if both sides had come out empty.
    EXPECT_FALSE(config.Mediation().FbLimits.empty());
    EXPECT_EQ(config.NoRvTimes(), source["iv_need_no_rv_times"].get<int>());
}

TEST_F(ConfigManagerTest, PackagedFileOfAnotherAppIsLoggedAndTheDefaultsStay) {
    // This works because SetUp has not called Instance() yet: the packaged file is deciphered with
    // the identifier known at the first call.
    ConfigManager::SetAppId("com.test.someone.else");
    // The capture must start before Instance(), since loading the packaged file is what writes the
    // line.
    engine::LogCapture logs;
    auto& config = ConfigManager::Instance();
    EXPECT_FALSE(config.isLoad());
    EXPECT_TRUE(logs.Contains("does not decipher"));
    EXPECT_EQ(config.basic().packageName, "");
    EXPECT_EQ(config.DataServer().jsonUrl, "");
    EXPECT_TRUE(config.Mediation().FbLimits.empty());
    EXPECT_EQ(config.AfInitNeedLtvHour(), 48);
    EXPECT_EQ(config.OpenBidding(), 5);
    EXPECT_EQ(config.NoRvTimes(), 3);
    EXPECT_EQ(config.KwaiOpenCountry(), "us,br,id");
    EXPECT_FLOAT_EQ(config.BigoPriceRate(), 1.0f);

    // Without an address the check still completes.
    EXPECT_TRUE(CheckToTheEnd());
    // The completion callback runs with or without an answer, so this flag is what tells the two
    // apart.
    EXPECT_FALSE(config.ServerConfigOk());
}

TEST(ConfigManagerLimits, ReadsCountryLimitPairsAndSkipsBadOnes) {
    struct Case {
        const char* text;
        std::map<std::string, int> limits;
    };
    // A pair needs a country, one underscore and an integer. "us_3_4" has three parts and "us_2.5"
    // is no integer, so both are dropped, while 0 is a valid limit. Blanks are trimmed, codes
    // become upper case, and a repeated country takes its last value: us_1,us_7 gives 7.
    const Case cases[] = {
        {"us_3,ALL_1,bad,xx_y", {{"US", 3}, {"ALL", 1}}},
        {"", {}},
        {" br_2 , Mx_0 ", {{"BR", 2}, {"MX", 0}}},
        {"_5,us_,us_3_4,us_2.5", {}},
        {"us_1,us_7", {{"US", 7}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ConfigManager::ParseLimits(c.text), c.limits);
    }
}

TEST_F(ConfigManagerTest, ServerAddressPutsThePackageNameInItsPlace) {
    struct Case {
        const char* format;
        std::string address;
    };
    // Doubled braces stand for a single one, so {{x}} becomes {x}. {0} is the one argument there
    // is; a {1} or a brace left open makes the format invalid and gives an empty address, not a
    // half-filled one.
    const Case cases[] = {
        {"http://127.0.0.1:1/config?package={0}", "http://127.0.0.1:1/config?package=com.studio.coinpusher"},
        {"http://h/{0}/{{x}}", "http://h/com.studio.coinpusher/{x}"},
        {"http://h/plain", "http://h/plain"},
        {"http://h/{1}", ""},
        {"http://h/{0", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // The override takes effect on the existing instance, so the loop needs no Reset between
        // cases.
        ConfigManager::SetServerUrlOverride(c.format);
        EXPECT_EQ(ConfigManager::Instance().ServerAddress(), c.address);
    }
}

TEST_F(ConfigManagerTest, ServedAnswerAppliesAndIsCached) {
    // Some lists hold a bad entry beside a good one (br_x, br_20_1) and others mix case or add a
    // blank, so the checks below also show that one bad entry does not cost the rest of its list.
    const std::string plain =
        "prefix the reader cuts off {\"extends\":{\"ab_group\":\"B\",\"open_bi\":0,"
        "\"max\":{\"fb_rv_limit\":\"us_5,br_x\"},\"kwai_open_country\":\"US,MX\","
        "\"af_init_ltv\":\"us_150,br_20_1\",\"af_init_ltv_hour\":24,\"special_af_init\":\"BR_2\","
        "\"no_af_init_country\":\"cn, ru\",\"open_bidding\":7,\"bigo_price_rate\":2,"
        "\"iv_need_no_rv_times\":4,\"bigo_url\":\"http://bigo.example\"}}";
    auto plainFile = dir / "plain.json";
    WriteFile(plainFile, plain);
    // This server gets the plain text and enciphers it itself, unlike Serve, which hands over
    // finished bytes. The reader is so tested against the server's own cipher.
    ConfigServer server({"--plain", plainFile.string(), "--key", answerKey});
    ASSERT_TRUE(server.started());
    ConfigManager::SetServerUrlOverride(server.Url());

    auto& config = ConfigManager::Instance();
    std::vector<std::string> groups;
    std::vector<bool> openBI;
    // The handlers are set before the check so that they hear the answer being applied. Collecting
    // their calls in vectors also shows that each ran exactly once.
    config.SetGroupIdHandler([&groups](const std::string& g) { groups.push_back(g); });
    config.SetOpenBIHandler([&openBI](bool on) { openBI.push_back(on); });

    ASSERT_TRUE(CheckToTheEnd());
    EXPECT_TRUE(config.ServerConfigOk());
    EXPECT_EQ(groups, std::vector<std::string>{"B"});
    EXPECT_EQ(openBI, std::vector<bool>{false});
    EXPECT_EQ(config.GroupId(), "B");
    // The limits keep upper-case country codes, while the LTV map and the special list below use
    // lower case; a lookup has to match the case of its own map.
    EXPECT_EQ(config.Mediation().FbLimits, (std::map<std::string, int>{{"US", 5}}));
    EXPECT_EQ(config.KwaiOpenCountry(), "us,mx");
    // The number in the text counts ten-thousandths: us_150 gives 150 / 10000 = 0.015. br_20_1 has
    // three parts and is dropped.
    EXPECT_EQ(config.AfInitNeedLtv(), (std::map<std::string, double>{{"us", 0.015}}));
    EXPECT_EQ(config.AfInitNeedLtvHour(), 24);
    EXPECT_EQ(config.SpecialAfInitNeed(), (std::map<std::string, int>{{"br", 2}}));
    EXPECT_EQ(config.NoAfInitCountry(), (std::vector<std::string>{"cn", "ru"}));
    EXPECT_EQ(config.OpenBidding(), 7);
    EXPECT_FLOAT_EQ(config.BigoPriceRate(), 2.0f);
    EXPECT_EQ(config.NoRvTimes(), 4);
    EXPECT_EQ(config.BigoUrl(), "http://bigo.example");

    // The whole answer is cached with the local cipher, so the next start reads it back.
    auto cached = ConfigCipher::Decipher(engine::PrefsStore::Instance().GetString(ConfigManager::Key), kAppId);
    // The server cipher uses a fixed IV, so the same text and key give the same bytes each time,
    // and the answer can be rebuilt here for the comparison.
    EXPECT_EQ(cached, Answer(plain));
}

TEST_F(ConfigManagerTest, CachedAnswerAppliesBeforeTheRequestAndWhenTheServerIsDown) {
    SeedCache(Answer("{\"extends\":{\"ab_group\":\"A\",\"open_bidding\":9}}"));
    // Kept in its enciphered form, to show at the end that a failed request does not rewrite the
    // cache.
    const std::string seeded = ConfigManager::Instance().LocalData();
    ServerDown();

    auto& config = ConfigManager::Instance();
    bool ran = false;
    config.CheckWithServer([&ran] { ran = true; });
    // In place at once, before the answer could arrive: start-up reads these values next.
    EXPECT_EQ(config.GroupId(), "A");
    EXPECT_EQ(config.OpenBidding(), 9);
    // No frame update is needed here: a request was sent, and its failure completes the check
    // during this wait.
    ASSERT_TRUE(engine::WebRequest::WaitIdleForTests(30.0));

    EXPECT_TRUE(ran);
    EXPECT_FALSE(config.ServerConfigOk());
    EXPECT_EQ(config.GroupId(), "A");
    EXPECT_EQ(config.LocalData(), seeded);
}

// An answer whose "extends" holds arrays nested `depth` deep: each level costs the reader a stack
// frame in every copy or comparison of the value.
std::string DeeplyNested(int depth) {
    // A depth of 2 gives "x":[[]]. At 95000 the brackets alone are 190,000 characters, about
    // 253,000 in Base64, and the tests still expect the nesting to be the reason for the refusal,
    // not the size.
    return "{\"extends\":{\"ab_group\":\"B\",\"x\":" + std::string(static_cast<size_t>(depth), '[') +
           std::string(static_cast<size_t>(depth), ']') + "}}";
}

TEST_F(ConfigManagerTest, BadAnswersChangeNothingAndTheCallbackStillRuns) {
    // Undamaged, this would set B and 1, while the cache holds A and 9, so even a partly applied
    // answer would show.
    const std::string good = "{\"extends\":{\"ab_group\":\"B\",\"open_bidding\":1}}";
    // The filler alone is as long as the limit, so the answer is over it even before Base64 adds a
    // third.
    std::string oversized = "{\"extends\":{\"ab_group\":\"B\",\"filler\":\"" +
                            std::string(ConfigManager::kMaxAnswerBytes, 'x') + "\"}}";
    std::string cutAnswer = Answer(good);
    // 24 Base64 characters are 18 bytes: still valid Base64, but one block and two bytes over, so
    // the refusal comes from the block check.
    cutAnswer = json{{"data", json::parse(cutAnswer)["data"].get<std::string>().substr(0, 24)}}.dump();
    struct Case {
        const char* name;
        std::string answer;
        const char* reason;  // what the log line says
        std::vector<std::string> serverArgs;
    };
    // Each case is built to get past the checks before the one it names. The first 20 characters
    // of the good text still hold the {"extends marker and fail at parsing; the other key has a
    // valid length, so the text deciphers, but to bytes without the marker. Text before the marker
    // is cut off, as the served answer shows, but junk after the JSON is refused. The last case
    // sends a good answer that is refused for its status alone.
    const Case cases[] = {
        {"not JSON", "<html>busy</html>", "not a JSON object with \"data\""},
        {"no data", "{\"other\":1}", "not a JSON object with \"data\""},
        {"data not a text", "{\"data\":5}", "\"data\" is not a text"},
        {"data not Base64", "{\"data\":\"%%%%\"}", "not Base64"},
        {"data cut short", cutAnswer, "not whole cipher blocks"},
        {"JSON cut short", Answer(good.substr(0, 20)), "not valid JSON"},
        {"another key", Answer(good, "0123456789abcdef"), "holds no {\"extends"},
        {"no extends marker", Answer("{\"data\":{\"ab_group\":\"B\"}}"), "holds no {\"extends"},
        {"junk after the JSON", Answer(good + "junk"), "not valid JSON"},
        {"nested 95000 deep, under the size limit", Answer(DeeplyNested(95000)), "nests deeper than 64 levels"},
        {"extends not an object", Answer("{\"extends\":[1,2]}"), "no \"data\" object"},
        {"oversized", Answer(oversized), "larger than"},
        {"error status", Answer(good), "status 500", {"--status", "500"}},
    };
    const std::string cachedAnswer = Answer("{\"extends\":{\"ab_group\":\"A\",\"open_bidding\":9}}");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from the packaged values, so what an earlier case left in memory cannot
        // pass for this one's result.
        ConfigManager::Reset();
        ConfigManager::SetAppId(kAppId);
        SeedCache(cachedAnswer);
        const std::string seeded = ConfigManager::Instance().LocalData();
        auto server = Serve(c.answer, c.serverArgs);

        // Opened after the seeding and the server start, so it holds just what the check writes.
        engine::LogCapture logs;
        EXPECT_TRUE(CheckToTheEnd());
        auto& config = ConfigManager::Instance();
        EXPECT_EQ(logs.Count(c.reason), 1);
        // Together with the count above: the refusal is logged once, for the expected reason, and
        // applying the cached answer logs nothing.
        EXPECT_EQ(logs.Lines().size(), 1u);
        EXPECT_FALSE(config.ServerConfigOk());
        EXPECT_EQ(config.GroupId(), "A");
        EXPECT_EQ(config.OpenBidding(), 9);
        EXPECT_EQ(config.LocalData(), seeded);
        // A bad answer from the server says nothing about the cache, so nothing may be set aside
        // under this key.
        EXPECT_FALSE(engine::PrefsStore::Instance().HasKey(ConfigManager::DamagedKey));
    }
}

TEST_F(ConfigManagerTest, DamagedCacheIsLoggedKeptAsideAndIgnored) {
    const std::string fresh = "{\"extends\":{\"ab_group\":\"B\"}}";
    struct Case {
        const char* name;
        std::string stored;
    };
    // The cases fail at different depths: two do not decipher with this app's key, one deciphers
    // to a broken JSON text, and one is a well-formed answer refused for its nesting.
    const Case cases[] = {
        {"not a cipher text", "this is not what we wrote"},
        {"enciphered, but not an answer", *ConfigCipher::Encrypt("{\"cut\":", kAppId)},
        {"enciphered for another app", *ConfigCipher::Encrypt(Answer(fresh), "com.test.someone.else")},
        {"nested 95000 deep", *ConfigCipher::Encrypt(Answer(DeeplyNested(95000)), kAppId)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigManager::Reset();
        ConfigManager::SetAppId(kAppId);
        auto& prefs = engine::PrefsStore::Instance();
        // The store stays open across the cases, so a copy set aside by the previous one has to go
        // first.
        prefs.Delete(ConfigManager::DamagedKey);
        // Written straight to the store before the first Instance() call of this round, as text
        // left there by an earlier run would be.
        prefs.SetString(ConfigManager::Key, c.stored);
        auto server = Serve(Answer(fresh));

        engine::LogCapture logs;
        EXPECT_TRUE(CheckToTheEnd());
        // The log line names the key under which the text was set aside, so that is what is
        // counted.
        EXPECT_EQ(logs.Count(ConfigManager::DamagedKey), 1);
        EXPECT_EQ(prefs.GetString(ConfigManager::DamagedKey), c.stored);
        // The fresh answer still applies and replaces the cache.
        auto& config = ConfigManager::Instance();
        EXPECT_TRUE(config.ServerConfigOk());
        EXPECT_EQ(config.GroupId(), "B");
        // The cache is read from the store itself, past ConfigManager, and holds the whole new
        // answer under the local cipher.
        EXPECT_EQ(ConfigCipher::Decipher(prefs.GetString(ConfigManager::Key), kAppId), Answer(fresh));
    }
}

TEST_F(ConfigManagerTest, AnswerArrivingAfterAResetTouchesNothing) {
    auto server = Serve(Answer("{\"extends\":{\"ab_group\":\"B\"}}"));
    bool ran = false;
    // The request is still under way when the next line resets the manager. `ran` and the server
    // must both live until the wait below ends.
    ConfigManager::Instance().CheckWithServer([&ran] { ran = true; });
    ConfigManager::Reset();
    ConfigManager::SetAppId(kAppId);
    auto& fresh = ConfigManager::Instance();  // the next world is up when the old answer lands
    ASSERT_TRUE(engine::WebRequest::WaitIdleForTests(30.0));

    // The callback belongs to the world that was reset, and what it refers to may be gone by then,
    // so it is dropped and not run late.
    EXPECT_FALSE(ran);
    EXPECT_FALSE(fresh.ServerConfigOk());
    EXPECT_FALSE(fresh.GroupId().has_value());
    // The store was not closed by the Reset, so this also shows that the late answer was not saved
    // for the next start.
    EXPECT_EQ(fresh.LocalData(), "");
}

}  // namespace
