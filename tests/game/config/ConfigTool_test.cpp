// coinpusher-config: what it writes the game reads, and the build's packaged file is the source.
#include "game/config/ConfigCipher.h"

#include "support/ChildProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using configtest::BinPath;
using configtest::ReadFile;
using configtest::RunProgram;
using configtest::TempDir;
using configtest::WriteFile;

namespace {

// Runs the coinpusher-config program as a child process and compares its output with ConfigCipher,
// which the game's side uses. The tests pass text through the fixture's Tool, then look at the
// exit code and the captured output or the --out file. The text holds a non-ASCII dash, so round
// trips also cover multi-byte characters. The last test starts no program: it deciphers the
// packaged file, so the build step must have produced it first.
const std::string kPlain =
    "{\"build_version\":\"9.9\",\"Language_game_name\":{\"Us\":\"Coin \xe2\x80\x94 Pusher\"},\"libs\":{}}";
// Sixteen characters long; the refusal cases pass the three-character "abc" to show that the
// length is checked.
const std::string kAnswerKey = "lc9Hq2Zt7Wm4Rx1P";

class ConfigToolTest : public ::testing::Test {
protected:
    // The arguments come by value because the program's path is put in front of them. The input
    // goes through one file that the next call overwrites, so calls must follow one another.
    configtest::RunResult Tool(std::vector<std::string> args, const std::string& input) {
        auto inFile = dir / "tool_in";
        WriteFile(inFile, input);
        args.insert(args.begin(), BinPath("coinpusher-config").string());
        return RunProgram(args, inFile);
    }

    TempDir dir;
};

TEST_F(ConfigToolTest, RoundTripsAndAgreesWithTheGamesCipher) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"build's app id", {}},
        {"given app id", {"--app-id", "com.test.other"}},
        {"server answer", {"--server", "--key", kAnswerKey}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto enc = c.args;
        // The command goes before the case's options, and both directions get the same options, so
        // the key or app id matches.
        enc.insert(enc.begin(), "encipher");
        auto sealed = Tool(enc, kPlain);
        ASSERT_EQ(sealed.exitCode, 0);
        // A readable key in the output would mean the text was passed through unenciphered.
        EXPECT_EQ(sealed.out.find("build_version"), std::string::npos);

        auto dec = c.args;
        dec.insert(dec.begin(), "decipher");
        auto opened = Tool(dec, sealed.out);
        ASSERT_EQ(opened.exitCode, 0);
        EXPECT_EQ(opened.out, kPlain);
    }

    // The game's side reads what the tool wrote.
    auto local = Tool({"encipher", "--app-id", "com.test.other"}, kPlain);
    EXPECT_EQ(ConfigCipher::Decipher(local.out, "com.test.other"), kPlain);
    auto answer = Tool({"encipher", "--server", "--key", kAnswerKey}, kPlain);
    // With exceptions turned off, bad JSON gives a discarded value that is not an object, so the
    // next check fails the test instead of throwing.
    auto node = nlohmann::json::parse(answer.out, nullptr, false);
    ASSERT_TRUE(node.is_object() && node.contains("data") && node["data"].is_string());
    auto plain = ConfigCipher::Decrypt(node["data"].get<std::string>(), kAnswerKey);
    ASSERT_TRUE(plain.has_value());
    // Decipher's result is compared directly above, but text from Decrypt has its padding trimmed
    // first.
    EXPECT_EQ(ConfigCipher::TrimPadding(*plain), kPlain);
}

TEST_F(ConfigToolTest, RefusesWhatItCannotReadWithoutWritingOutput) {
    // Sealed for one app id and offered under another in the first case, so well-formed input must
    // still be refused.
    const std::string sealed = *ConfigCipher::Encrypt(kPlain, "com.test.one");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string input;
    };
    const Case cases[] = {
        {"another app's text", {"decipher", "--app-id", "com.test.two"}, sealed},
        {"not one JSON object to package", {"encipher"}, "{\"cut\":"},
        {"server cipher without a key", {"encipher", "--server"}, kPlain},
        {"server key of a wrong length", {"encipher", "--server", "--key", "abc"}, kPlain},
        {"answer without data", {"decipher", "--server", "--key", kAnswerKey}, "{\"other\":1}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = Tool(c.args, c.input);
        EXPECT_NE(r.exitCode, 0);
        // Empty output matters as much as the exit code: a caller redirecting it would otherwise
        // keep a partial result.
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(ConfigToolTest, WritesAFileOnlyWhenItSucceeds) {
    auto target = dir / "out" / "config_a";
    std::filesystem::create_directories(target.parent_path());
    WriteFile(target, "previous");
    // The target already has content, so a tool that emptied the file before checking its input
    // would fail here.
    auto bad = Tool({"encipher", "--out", target.string()}, "not json");
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_EQ(ReadFile(target), "previous");

    auto good = Tool({"encipher", "--app-id", "com.test.one", "--out", target.string()}, kPlain);
    EXPECT_EQ(good.exitCode, 0);
    EXPECT_EQ(ConfigCipher::Decipher(ReadFile(target), "com.test.one"), kPlain);
}

// The build step enciphers assets/Config/config_source.json for the build's app identifier.
TEST(PackagedConfig, IsTheSourceEncipheredForTheBuildsAppId) {
    auto packaged = ReadFile(std::filesystem::path(COINPUSHER_BINARY_DIR) / "assets" / "Config" / "config_a");
    auto source = ReadFile(std::filesystem::path(COINPUSHER_SOURCE_DIR) / "assets" / "Config" / "config_source.json");
    // Without these two checks, an empty packaged file and an empty source could compare as equal.
    ASSERT_FALSE(packaged.empty());
    ASSERT_FALSE(source.empty());
    EXPECT_EQ(ConfigCipher::Decipher(packaged, COINPUSHER_DEFAULT_APP_ID), source);
}

}  // namespace
