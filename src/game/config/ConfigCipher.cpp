/*
 * Enciphers and deciphers configuration texts, with Base64 as the outer layer in both directions.
 * Each of the four cipher methods settles a key, converts between Base64 and bytes, and passes the
 * bytes through RunCipher, which alone drives OpenSSL. The local pair derives its key from the app
 * identifier; the server pair lets the key length choose the AES variant. Results travel as
 * optionals, so a failed step ends the chain at once.
 */
#include "game/config/ConfigCipher.h"

#include "engine/core/Log.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <array>
#include <memory>

using engine::Log;

namespace {

constexpr size_t kBlock = 16;

// Lets the unique_ptr free the context on each way out of RunCipher, the early returns included.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

// One pass of an EVP cipher over `input`. `what` names the operation in the log line.
std::optional<std::string> RunCipher(const EVP_CIPHER* cipher, bool encrypt, bool padding,
                                     std::string_view key, std::string_view input, const char* what) {
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) {
        Log::Error("ConfigCipher: {}: no cipher context", what);
        return std::nullopt;
    }
    const std::array<unsigned char, kBlock> iv{};  // zero vector; ECB ignores it
    // OpenSSL takes a bare pointer and reads as many bytes as the cipher's key size. The caller
    // must therefore match key and cipher: LocalKey yields 16 characters for AES-128, and
    // CbcForKey chooses by length.
    auto* k = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, k, iv.data(), encrypt ? 1 : 0) != 1) {
        Log::Error("ConfigCipher: {}: cipher setup failed", what);
        return std::nullopt;
    }
    // With padding on, enciphering adds 1 to 16 bytes and deciphering checks and removes them.
    // With it off, input that is not whole blocks fails in the final step.
    EVP_CIPHER_CTX_set_padding(ctx.get(), padding ? 1 : 0);

    // One spare block covers the padding: 16 bytes of plain text become 32 bytes of cipher text.
    // The buffer is cut to the real length at the end.
    std::string out(input.size() + kBlock, '\0');
    int written = 0;
    int tail = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), o + written, &tail) != 1) {
        // Wrong key, damaged text or a length that is not whole blocks.
        Log::Error("ConfigCipher: {} failed ({} bytes in)", what, input.size());
        return std::nullopt;
    }
    out.resize(static_cast<size_t>(written + tail));
    return out;
}

// Null for a length other than 16, 24 or 32, so both server methods can refuse the key before
// OpenSSL reads it.
const EVP_CIPHER* CbcForKey(std::string_view key) {
    switch (key.size()) {
        case 16: return EVP_aes_128_cbc();
        case 24: return EVP_aes_192_cbc();
        case 32: return EVP_aes_256_cbc();
        default: return nullptr;
    }
}

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string ConfigCipher::LocalKey(std::string_view appId) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(appId.data()), appId.size(), digest.data());
    static constexpr char kHex[] = "0123456789abcdef";
    // 16 hex characters are the first 8 digest bytes; the key is those characters themselves.
    std::string key;
    for (size_t i = 0; i < 8; ++i) {
        // The high half comes first: a digest byte of 0xa7 adds "a" and then "7". Changing the
        // case or the order would give another key, and texts already enciphered could no longer
        // be read.
        key.push_back(kHex[digest[i] >> 4]);
        key.push_back(kHex[digest[i] & 0x0f]);
    }
    return key;
}

std::optional<std::string> ConfigCipher::Encrypt(std::string_view plain, std::string_view appId) {
    if (appId.empty()) {
        Log::Error("ConfigCipher: Encrypt needs an app identifier");
        return std::nullopt;
    }
    // The temporary key string lives until the end of this statement, which covers the view that
    // RunCipher holds.
    auto bytes = RunCipher(EVP_aes_128_ecb(), true, true, LocalKey(appId), plain, "local encipher");
    if (!bytes) return std::nullopt;
    return Base64Encode(*bytes);
}

std::optional<std::string> ConfigCipher::Decipher(std::string_view base64, std::string_view appId) {
    if (appId.empty()) {
        Log::Error("ConfigCipher: Decipher needs an app identifier");
        return std::nullopt;
    }
    auto bytes = Base64Decode(base64);
    if (!bytes) {
        Log::Error("ConfigCipher: local text is not Base64 ({} chars)", base64.size());
        return std::nullopt;
    }
    auto plain = RunCipher(EVP_aes_128_ecb(), false, true, LocalKey(appId), *bytes, "local decipher");
    if (!plain) return std::nullopt;
    // A wrong key can by chance leave bytes that pass the padding check; testing for UTF-8 catches
    // most such results.
    if (!IsValidUtf8(*plain)) {
        Log::Error("ConfigCipher: local text deciphers to bytes that are not UTF-8");
        return std::nullopt;
    }
    return plain;
}

std::optional<std::string> ConfigCipher::Decrypt(std::string_view base64, std::string_view key) {
    const EVP_CIPHER* cipher = CbcForKey(key);
    if (!cipher) {
        Log::Error("ConfigCipher: the answer key must be 16, 24 or 32 bytes, not {}", key.size());
        return std::nullopt;
    }
    auto bytes = Base64Decode(base64);
    if (!bytes) {
        Log::Error("ConfigCipher: answer data is not Base64 ({} chars)", base64.size());
        return std::nullopt;
    }
    // Zero bytes would pass the modulo test, so emptiness is asked separately.
    if (bytes->empty() || bytes->size() % kBlock != 0) {
        Log::Error("ConfigCipher: answer data is {} bytes, not whole cipher blocks", bytes->size());
        return std::nullopt;
    }
    // Padding is off, so the sender's trailing bytes come back with the text and the caller has to
    // trim them.
    return RunCipher(cipher, false, false, key, *bytes, "answer decipher");
}

std::optional<std::string> ConfigCipher::EncryptServer(std::string_view plain, std::string_view key) {
    const EVP_CIPHER* cipher = CbcForKey(key);
    if (!cipher) {
        Log::Error("ConfigCipher: the answer key must be 16, 24 or 32 bytes, not {}", key.size());
        return std::nullopt;
    }
    auto bytes = RunCipher(cipher, true, true, key, plain, "answer encipher");
    if (!bytes) return std::nullopt;
    return Base64Encode(*bytes);
}

// Removes by value and does not read a padding count. Tabs and line breaks at the end (9, 10, 13)
// are below 16 and go as well, while a space (32) stays; the method suits JSON, not arbitrary
// text.
std::string_view ConfigCipher::TrimPadding(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= kBlock) text.remove_suffix(1);
    return text;
}

std::string ConfigCipher::Base64Encode(std::string_view bytes) {
    // The extra byte holds the terminating zero that EVP_EncodeBlock writes. Five bytes need 4 *
    // (7 / 3) = 8 characters, so 9 are reserved and the result is cut to 8.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::optional<std::string> ConfigCipher::Base64Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    unsigned int acc = 0;
    int bits = 0;
    int symbols = 0;  // significant characters, '=' included
    int pad = 0;
    for (char c : text) {
        if (IsBlank(c)) continue;
        ++symbols;
        if (c == '=') {
            ++pad;
            continue;
        }
        int v = Base64Value(c);
        if (v < 0 || pad > 0) return std::nullopt;  // a foreign character, or data after the padding
        // Old bits may run off the top of acc, since fewer than 8 are still pending after each
        // step. "TWE=" carries 19, 22 and 4: after two symbols 12 bits yield "M", after the third
        // 10 bits yield "a", and the 2 left over are dropped.
        acc = (acc << 6) | static_cast<unsigned int>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((acc >> bits) & 0xff));
        }
    }
    // Blanks are not counted, so wrapped text passes as long as its significant characters come in
    // fours. Empty text decodes to an empty result, not to a failure.
    if (symbols % 4 != 0 || pad > 2) return std::nullopt;
    return out;
}

bool ConfigCipher::IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        // The leading bits give the sequence length; 0 marks a byte that cannot start one, such as
        // a stray continuation byte.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
        if (len == 0 || i + len > text.size()) return false;
        // The mask keeps the payload bits of the lead byte: 0x1f, 0x0f or 0x07 for two, three or
        // four bytes. E2 82 AC starts as 2, becomes 0x82 and then 0x20AC.
        unsigned int cp = len == 1 ? c : c & (0x7f >> len);
        for (size_t k = 1; k < len; ++k) {
            auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3f);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        static constexpr unsigned int kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[len] || (cp >= 0xd800 && cp <= 0xdfff) || cp > 0x10ffff) return false;
        i += len;
    }
    return true;
}
