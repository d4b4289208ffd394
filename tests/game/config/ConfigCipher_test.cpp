// The configuration ciphers must agree byte for byte with the `openssl` command line, because the
// packaged file and the server's answers are made by other programs than the game.
#include "game/config/ConfigCipher.h"

#include "support/ChildProcess.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using configtest::ReadFile;
using configtest::RunProgram;
using configtest::TempDir;
using configtest::WriteFile;

namespace {

// Checks ConfigCipher against openssl run as a child process, then on its own for refusals, Base64
// and padding. The local cipher is AES-128 in ECB mode with a key made from the app identifier;
// the server cipher is AES in CBC mode with an all-zero IV, and the key's length picks the
// variant. The fixture passes input to openssl through files in its temporary folder and reads the
// captured output. The free helpers turn keys into the hex that openssl expects and pad texts the
// two ways a sender may.
std::string Hex(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // unsigned char matters: a byte such as 0xe2 in a signed char would be negative, and so would
    // the index c >> 4.
    for (unsigned char c : bytes) {
        out += kHex[c >> 4];
        out += kHex[c & 0x0f];
    }
    return out;
}

// Adds 1 to 16 bytes, each holding the number added. A 40-byte text gets eight bytes of value 8; a
// 16-byte text gets a whole block of value 16.
std::string Pkcs7(std::string text) {
    size_t pad = 16 - text.size() % 16;
    text.append(pad, static_cast<char>(pad));
    return text;
}

// Unlike PKCS#7 this adds nothing to a text that already fills its blocks, so the padding's length
// cannot be read back from the bytes.
std::string ZeroPad(std::string text) {
    if (text.size() % 16 != 0) text.append(16 - text.size() % 16, '\0');
    return text;
}

class ConfigCipherTest : public ::testing::Test {
protected:
    // The local key as openssl computes it: the first 16 characters of the hex SHA-256, as bytes.
    std::string OpensslLocalKeyHex(const std::string& appId) {
        auto idFile = dir / "app_id";
        WriteFile(idFile, appId);
        // With -r the digest comes first in the output, before the file name, so its characters
        // can be taken from position 0.
        auto digest = RunProgram({"openssl", "dgst", "-sha256", "-r", idFile.string()});
        EXPECT_EQ(digest.exitCode, 0);
        EXPECT_GE(digest.out.size(), 64u);
        // The digest's characters are themselves the key bytes, so they are put into hex once more
        // for -K: a digest that starts with "ab" gives a key that starts with 6162.
        return Hex(digest.out.substr(0, 16));
    }

    // openssl enc with fixed arguments; input through a file, output captured.
    configtest::RunResult Openssl(std::vector<std::string> args, const std::string& input) {
        auto inFile = dir / "openssl_in";
        WriteFile(inFile, input);
        args.insert(args.begin(), {"openssl", "enc"});
        args.insert(args.end(), {"-in", inFile.string()});
        return RunProgram(args);
    }

    TempDir dir;
};

const char* const kAppId = "com.studio.coinpusher";

// The lengths sit around the block size: 0, 7, 16 and over 700 bytes. The empty text still
// enciphers to one block, all padding, and the long one carries multi-byte UTF-8 and fills several
// Base64 lines.
const std::vector<std::string> kPlainTexts = {
    "",
    "{\"a\":1}",
    "0123456789abcdef",  // exactly one block: a whole block of padding follows
    std::string("{\"name\":\"Coin Pusher \xe2\x80\x94 \xe7\xa1\xac\xe5\xb8\x81 \xd0\x9c\xd0\xbe\xd0\xbd\xd0\xb5\xd1\x82\xd0\xb0\",\"pad\":\"") +
        std::string(700, 'x') + "\"}\n",
};

TEST_F(ConfigCipherTest, LocalCipherAgreesWithOpensslBothWays) {
    std::string key = OpensslLocalKeyHex(kAppId);
    // Sixteen key bytes make 32 hex digits. The test stops here if openssl failed, since nothing
    // below means anything without the key.
    ASSERT_EQ(key.size(), 32u);
    EXPECT_EQ(Hex(ConfigCipher::LocalKey(kAppId)), key);

    for (const auto& plain : kPlainTexts) {
        SCOPED_TRACE(plain.substr(0, 40));
        auto ours = ConfigCipher::Encrypt(plain, kAppId);
        ASSERT_TRUE(ours.has_value());
        // -A tells openssl to read the Base64 as a single line, however long it is.
        auto theirsDecrypt = Openssl({"-d", "-aes-128-ecb", "-K", key, "-base64", "-A"}, *ours);
        EXPECT_EQ(theirsDecrypt.exitCode, 0);
        EXPECT_EQ(theirsDecrypt.out, plain);

        // openssl breaks its Base64 into lines; the game must read that form too.
        auto theirs = Openssl({"-aes-128-ecb", "-K", key, "-base64"}, plain);
        ASSERT_EQ(theirs.exitCode, 0);
        auto back = ConfigCipher::Decipher(theirs.out, kAppId);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, plain);
    }
}

TEST_F(ConfigCipherTest, ServerCipherAgreesWithOpensslAndKeepsThePadding) {
    const std::string plain = "{\"extends\":{\"ab_group\":\"B\",\"open_bi\":1}}";
    struct Case {
        std::string key;
        const char* cipher;
    };
    // The key texts are 16, 24 and 32 bytes long, which is what selects AES-128, AES-192 and
    // AES-256.
    const Case cases[] = {
        {"lc9Hq2Zt7Wm4Rx1P", "-aes-128-cbc"},
        {"lc9Hq2Zt7Wm4Rx1Pa8Bn3Kd0", "-aes-192-cbc"},
        {"lc9Hq2Zt7Wm4Rx1Pa8Bn3Kd0Vy6Ju5Ef", "-aes-256-cbc"},
    };
    // 32 hex zeros are 16 bytes, the AES block size, which stays the same for the three key
    // lengths.
    const std::string zeroIv(32, '0');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cipher);
        // The reader removes no padding: whatever the sender padded with comes back, and
        // TrimPadding leaves exactly the JSON.
        for (const std::string& padded : {Pkcs7(plain), ZeroPad(plain)}) {
            // -nopad keeps openssl from adding PKCS#7 on top of the padding under test; the input
            // must then be whole blocks, which both helpers ensure.
            auto theirs = Openssl({c.cipher, "-K", Hex(c.key), "-iv", zeroIv, "-nopad", "-base64", "-A"}, padded);
            ASSERT_EQ(theirs.exitCode, 0);
            auto ours = ConfigCipher::Decrypt(theirs.out, c.key);
            ASSERT_TRUE(ours.has_value());
            EXPECT_EQ(*ours, padded);
            EXPECT_EQ(ConfigCipher::TrimPadding(*ours), plain);
        }

        // The server side pads with PKCS#7, which openssl removes on its own.
        auto ours = ConfigCipher::EncryptServer(plain, c.key);
        ASSERT_TRUE(ours.has_value());
        // Without -nopad openssl checks the padding as it removes it, so wrong padding would show
        // as a failing exit code.
        auto back = Openssl({"-d", c.cipher, "-K", Hex(c.key), "-iv", zeroIv, "-base64", "-A"}, *ours);
        EXPECT_EQ(back.exitCode, 0);
        EXPECT_EQ(back.out, plain);
    }
}

TEST_F(ConfigCipherTest, EveryFailureIsAnEmptyResultWithALogLine) {
    const std::string good = *ConfigCipher::Encrypt("{\"a\":1}", kAppId);
    const std::string key = "lc9Hq2Zt7Wm4Rx1P";
    const std::string goodAnswer = *ConfigCipher::EncryptServer("{\"extends\":{}}", key);
    struct Case {
        const char* name;
        // The call is wrapped in a function so that it runs inside the loop, under that case's
        // LogCapture, and not while the table is built.
        std::function<std::optional<std::string>()> call;
    };
    // Two cases reach the block check with valid Base64. Cutting four characters from the
    // one-block cipher text leaves 15 bytes, and the 20-byte answer is one block and four bytes
    // over.
    const Case cases[] = {
        {"another app's key", [&] { return ConfigCipher::Decipher(good, "com.other.game"); }},
        {"not Base64", [&] { return ConfigCipher::Decipher("@@not base64@@", kAppId); }},
        {"Base64 cut short", [&] { return ConfigCipher::Decipher(good.substr(0, good.size() - 4), kAppId); }},
        {"deciphers to bytes that are not UTF-8",
         [&] { return ConfigCipher::Decipher(*ConfigCipher::Encrypt("\xff\xfe{}", kAppId), kAppId); }},
        {"no app identifier", [&] { return ConfigCipher::Encrypt("{}", ""); }},
        {"answer key of a wrong length", [&] { return ConfigCipher::Decrypt(goodAnswer, "short-key"); }},
        {"answer not whole blocks", [&] { return ConfigCipher::Decrypt(ConfigCipher::Base64Encode("20 bytes of nothing."), key); }},
        {"empty answer", [&] { return ConfigCipher::Decrypt("", key); }},
        {"answer not Base64", [&] { return ConfigCipher::Decrypt("%%%%", key); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case starts the count at zero; the check below then catches a
        // silent failure as well as one reported twice.
        engine::LogCapture logs;
        std::optional<std::string> result;
        EXPECT_NO_THROW(result = c.call());
        EXPECT_FALSE(result.has_value());
        EXPECT_EQ(logs.Lines().size(), 1u);
    }
}

TEST(ConfigCipherBase64, ReadsOnlyWellFormedText) {
    struct Case {
        std::string text;
        // nullopt means the text was refused. An empty text is well formed and gives empty bytes,
        // and comparing optionals keeps the two apart.
        std::optional<std::string> bytes;
    };
    // Line breaks and blanks are skipped even inside a group: the fifth text shrinks to TWFuTQ==,
    // which gives "Man" and then "M".
    const Case cases[] = {
        {"", std::string()},
        {"TWFu", std::string("Man")},
        {"TWE=", std::string("Ma")},
        {"TQ==", std::string("M")},
        {"TW\r\nFu TQ\n==", std::string("ManM")},
        {"TWF", std::nullopt},        // not a whole group
        {"TQ=a", std::nullopt},       // data after the padding
        {"T===", std::nullopt},       // too much padding
        {"TW-u", std::nullopt},       // URL alphabet is not ours
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ConfigCipher::Base64Decode(c.text), c.bytes);
    }
    std::string all;
    // Covers zero bytes and bytes above 0x7f. 256 is 85 groups of three and one byte over, so the
    // encoded text also ends in padding.
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    EXPECT_EQ(ConfigCipher::Base64Decode(ConfigCipher::Base64Encode(all)), all);
}

TEST(ConfigCipherPadding, TrimsOnlyPaddingBytesAfterTheText) {
    EXPECT_EQ(ConfigCipher::TrimPadding(std::string("{}\x03\x03\x03", 5)), "{}");
    // The explicit length keeps the two zero bytes; without it the string would end at the first
    // one and there would be nothing to trim.
    EXPECT_EQ(ConfigCipher::TrimPadding(std::string("{}\0\0", 4)), "{}");
    EXPECT_EQ(ConfigCipher::TrimPadding(std::string("{}") + std::string(16, '\x10')), "{}");
    EXPECT_EQ(ConfigCipher::TrimPadding("{} x"), "{} x");  // anything else stays for the parser to refuse
}

}  // namespace
