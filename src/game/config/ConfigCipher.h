#pragma once
// The two ciphers of the app configuration.
//
// Local cipher (the packaged file "Config/config_a" and the cached answer "config_l"):
//   key  = the first 16 characters of the lowercase hex SHA-256 of the app identifier, as bytes;
//   text = Base64(AES-128-ECB(UTF-8 bytes, PKCS#7 padding)).
// Server-answer cipher (the "data" member of the configuration server's answer):
//   key  = the UTF-8 bytes of the configured answer key (16, 24 or 32 bytes: AES-128/192/256);
//   text = Base64(AES-CBC(bytes)) with a zero initialisation vector. The reader removes no
//   padding, so the deciphered text may carry padding bytes after the JSON.
//
// Every failure is one log line and an empty optional; nothing throws. Keys and plain texts are
// never logged.
#include <optional>
#include <string>
#include <string_view>

class ConfigCipher {
public:
    // Local cipher, keyed by the app identifier. The key is derived on every call, never kept.
    static std::optional<std::string> Encrypt(std::string_view plain, std::string_view appId);
    static std::optional<std::string> Decipher(std::string_view base64, std::string_view appId);
    // The 16-character key text of the local cipher for an app identifier.
    static std::string LocalKey(std::string_view appId);

    // Server-answer cipher. Decrypt keeps whatever padding the sender added; EncryptServer pads
    // with PKCS#7 (the server's side; our reader only needs whole blocks).
    static std::optional<std::string> Decrypt(std::string_view base64, std::string_view key);
    static std::optional<std::string> EncryptServer(std::string_view plain, std::string_view key);

    // Drops the trailing bytes a block cipher's padding leaves behind (PKCS#7 bytes 0x01..0x10,
    // or zero bytes), so the JSON before them parses on its own.
    static std::string_view TrimPadding(std::string_view text);

    static std::string Base64Encode(std::string_view bytes);
    // Accepts line breaks and blanks between the characters, as the `openssl` tool writes them.
    static std::optional<std::string> Base64Decode(std::string_view text);

    static bool IsValidUtf8(std::string_view text);
};
