// Server answers from a damaged network or a broken server: ParseJson never throws, and an answer
// it refuses leaves every value as it was.
#include "game/config/ConfigManager.h"

#include "support/ChildProcess.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "game/config/ConfigCipher.h"

#include <gtest/gtest.h>

#include <random>

using nlohmann::json;

namespace {

// Feeds damaged and ill-typed server answers to ConfigManager::ParseJson. The fixture enciphers
// the repository's config_source.json as the packaged file and keeps from it the answer key and
// two packaged values for later comparison. Answer wraps a plain text in the server's cipher and
// JSON shell, so a test can damage either layer. The configuration, the resource roots and the log
// switch are shared by the whole process, so SetUp and TearDown set and undo them around the
// tests.
const char* const kAppId = "com.test.coinpusher";
const char* const kPlain =
    "{\"extends\":{\"ab_group\":\"B\",\"open_bidding\":7,\"max\":{\"fb_rv_limit\":\"us_5\"},"
    "\"af_init_ltv\":\"us_150\",\"af_init_ltv_hour\":24,\"no_af_init_country\":\"cn,ru\"}}";

class ConfigAnswerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto source = json::parse(configtest::ReadFile(std::filesystem::path(COINPUSHER_SOURCE_DIR) /
                                                       "assets/Config/config_source.json"));
        key = source["libs"]["data_eye"]["info_pkey"].get<std::string>();
        packagedLimits = source["libs"]["max"]["fb_rv_limit"].get<std::string>();
        packagedNoRvTimes = source["iv_need_no_rv_times"].get<int>();
        configtest::WriteFile(dir / "assets/Config/config_a", *ConfigCipher::Encrypt(source.dump(), kAppId));
        engine::Resources::SetRoots({dir / "assets"});
        // The enciphered file and the resource roots must be in place, and the identifier set,
        // before the first Instance() call, because the tests read packaged values straight after
        // it.
        ConfigManager::Reset();
        ConfigManager::SetAppId(kAppId);
        engine::Log::SetOutputEnabled(false);  // thousands of refusals, each logged
    }

    void TearDown() override {
        engine::Log::SetOutputEnabled(true);
        ConfigManager::Reset();
        engine::Resources::SetRoots({});
    }

    std::string Answer(const std::string& plain) const {
        return json{{"data", *ConfigCipher::EncryptServer(plain, key)}}.dump();
    }

    configtest::TempDir dir;
    std::string key;
    std::string packagedLimits;
    int packagedNoRvTimes = 0;
};

// Flips, drops or duplicates a few bytes.
std::string Mutate(std::string text, std::mt19937& rng) {
    // rng() % 4 is 0 to 3, so a text gets one to four edits.
    int edits = 1 + static_cast<int>(rng() % 4);
    // An edit can empty the text, and the modulo below would then divide by zero.
    for (int i = 0; i < edits && !text.empty(); ++i) {
        size_t at = rng() % text.size();
        switch (rng() % 4) {
            case 0: text[at] = static_cast<char>(rng() % 256); break;
            // erase stops at the end of the text: eight bytes asked for at the last position
            // remove just one.
            case 1: text.erase(at, 1 + rng() % 8); break;
            case 2: text.insert(at, text.substr(at, 1 + rng() % 8)); break;
            default: text.resize(at); break;
        }
    }
    return text;
}

TEST_F(ConfigAnswerTest, MutatedAnswersNeverThrowAndARefusedOneChangesNothing) {
    const std::string good = Answer(kPlain);
    // A fixed seed makes mt19937 give the same sequence in each run, so a failing answer can be
    // reproduced.
    std::mt19937 rng(20240611);
    int refused = 0;
    for (int i = 0; i < 3000; ++i) {
        // Half the cases damage the answer as sent, half the text inside the cipher.
        std::string answer = i % 2 == 0 ? Mutate(good, rng) : Answer(Mutate(kPlain, rng));
        // Without a fresh start, an answer applied in an earlier round would still show in the
        // values taken as "before".
        ConfigManager::Reset();
        ConfigManager::SetAppId(kAppId);
        auto& config = ConfigManager::Instance();
        const auto groupBefore = config.GroupId();
        const int biddingBefore = config.OpenBidding();
        const auto limitsBefore = config.Mediation().FbLimits;
        bool applied = true;
        ASSERT_NO_THROW(applied = config.ParseJson(answer)) << answer;
        // An applied answer is not compared, since damage can leave it valid with another value,
        // such as open_bidding 8 for 7.
        if (!applied) {
            ++refused;
            EXPECT_EQ(config.GroupId(), groupBefore);
            EXPECT_EQ(config.OpenBidding(), biddingBefore);
            EXPECT_EQ(config.Mediation().FbLimits, limitsBefore);
        }
    }
    EXPECT_GT(refused, 1000);  // the mutations do reach the refusals, not only harmless bytes
}

TEST_F(ConfigAnswerTest, MembersOfTheWrongFormAreSkippedAndTheRestApplies) {
    auto& config = ConfigManager::Instance();
    ASSERT_TRUE(config.ParseJson(Answer(
        "{\"extends\":{\"ab_group\":5,\"open_bi\":\"yes\",\"open_bidding\":\"8\",\"af_init_need_ad\":2.5,"
        "\"iv_need_no_rv_times\":99999999999,\"max\":\"us_1\",\"kwai_open_country\":\"BR\"}}")));
    EXPECT_FALSE(config.GroupId().has_value());
    EXPECT_FALSE(config.OpenBI().has_value());
    EXPECT_EQ(config.OpenBidding(), 8);  // an integer written as text still counts
    // 2.5 is a number but not an integer, so the default 0 stays.
    EXPECT_EQ(config.AfInitNeedAd(), 0);
    EXPECT_EQ(config.NoRvTimes(), packagedNoRvTimes);  // beyond a 32-bit integer
    // "max" is a text here and not an object, so the packaged limits stay.
    EXPECT_EQ(config.Mediation().FbLimits, ConfigManager::ParseLimits(packagedLimits));
    EXPECT_EQ(config.KwaiOpenCountry(), "br");
}

}  // namespace
