// coinpusher-config: enciphers and deciphers the game's configuration texts.
//
//   coinpusher-config encipher [--app-id ID]           plain JSON -> packaged / cached form
//   coinpusher-config decipher [--app-id ID]           packaged / cached form -> plain JSON
//   coinpusher-config encipher --server --key KEY       plain JSON -> a server answer {"data":"..."}
//   coinpusher-config decipher --server --key KEY       a server answer (or its bare "data") -> plain
//
// Input is stdin unless --in names a file; output is stdout unless --out names one. Instead of
// --key, --config FILE reads the answer key ("libs" -> "data_eye" -> "info_pkey") from a plain
// packaged configuration.
#include "game/config/ConfigCipher.h"

#include "engine/core/Log.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#ifndef COINPUSHER_DEFAULT_APP_ID
#error "COINPUSHER_DEFAULT_APP_ID must be set by the build"
#endif

namespace {

struct Options {
    std::string appId = COINPUSHER_DEFAULT_APP_ID;
    bool server = false;
    std::string key;
    std::string configFile;
    std::string in;
    std::string out;
};

std::optional<std::string> ReadAll(const std::string& path) {
    if (path.empty() || path == "-") {
        return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    }
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        std::cerr << "coinpusher-config: cannot read " << path << "\n";
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// A file is written beside its target and renamed into place, so a failed run leaves no half file.
bool WriteAll(const std::string& path, const std::string& text) {
    if (path.empty() || path == "-") {
        std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
        std::cout.flush();
        return static_cast<bool>(std::cout);
    }
    std::filesystem::path target(path);
    std::filesystem::path temp = target;
    temp += ".tmp";
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        f.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!f) {
            std::cerr << "coinpusher-config: cannot write " << temp << "\n";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::cerr << "coinpusher-config: cannot replace " << path << ": " << ec.message() << "\n";
        return false;
    }
    return true;
}

std::optional<std::string> AnswerKey(const Options& o) {
    if (!o.key.empty()) return o.key;
    if (o.configFile.empty()) {
        std::cerr << "coinpusher-config: --server needs --key KEY or --config FILE\n";
        return std::nullopt;
    }
    auto text = ReadAll(o.configFile);
    if (!text) return std::nullopt;
    auto node = nlohmann::json::parse(*text, nullptr, false);
    const nlohmann::json* key = nullptr;
    if (node.is_object() && node.contains("libs") && node["libs"].is_object() && node["libs"].contains("data_eye") &&
        node["libs"]["data_eye"].is_object() && node["libs"]["data_eye"].contains("info_pkey"))
        key = &node["libs"]["data_eye"]["info_pkey"];
    if (!key || !key->is_string()) {
        std::cerr << "coinpusher-config: " << o.configFile << " has no text at libs.data_eye.info_pkey\n";
        return std::nullopt;
    }
    return key->get<std::string>();
}

// A server answer is {"data":"<base64>"}; a bare Base64 text is taken as the data itself.
std::optional<std::string> AnswerData(const std::string& input) {
    auto first = input.find_first_not_of(" \t\r\n");
    if (first == std::string::npos || input[first] != '{') return input;
    auto node = nlohmann::json::parse(input, nullptr, false);
    if (!node.is_object() || !node.contains("data") || !node["data"].is_string()) {
        std::cerr << "coinpusher-config: the answer has no text member \"data\"\n";
        return std::nullopt;
    }
    return node["data"].get<std::string>();
}

std::optional<std::string> Run(bool encipher, const Options& o, const std::string& input) {
    if (!o.server) {
        return encipher ? ConfigCipher::Encrypt(input, o.appId) : ConfigCipher::Decipher(input, o.appId);
    }
    auto key = AnswerKey(o);
    if (!key) return std::nullopt;
    if (encipher) {
        auto data = ConfigCipher::EncryptServer(input, *key);
        if (!data) return std::nullopt;
        return nlohmann::json{{"data", *data}}.dump() + "\n";
    }
    auto data = AnswerData(input);
    if (!data) return std::nullopt;
    auto plain = ConfigCipher::Decrypt(*data, *key);
    if (!plain) return std::nullopt;
    return std::string(ConfigCipher::TrimPadding(*plain));
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Enciphers and deciphers the coin pusher's configuration texts"};
    app.require_subcommand(1, 1);
    Options o;
    auto add = [&o](CLI::App* sub) {
        sub->add_option("--app-id", o.appId, "app identifier keying the local cipher")->capture_default_str();
        sub->add_flag("--server", o.server, "use the server-answer cipher instead of the local one");
        sub->add_option("--key", o.key, "answer key (16, 24 or 32 bytes) for --server");
        sub->add_option("--config", o.configFile, "plain packaged configuration to take the answer key from");
        sub->add_option("--in", o.in, "input file (default: stdin)");
        sub->add_option("--out", o.out, "output file (default: stdout)");
    };
    auto* enc = app.add_subcommand("encipher", "plain text in, enciphered text out");
    auto* dec = app.add_subcommand("decipher", "enciphered text in, plain text out");
    add(enc);
    add(dec);
    CLI11_PARSE(app, argc, argv);

    // The cipher reports its failures through the engine log; a tool shows them on stderr only.
    engine::Log::SetOutputEnabled(false);
    int listener = engine::Log::AddListener([](engine::LogLevel, const std::string& line) {
        std::cerr << "coinpusher-config: " << line << "\n";
    });

    auto input = ReadAll(o.in);
    if (!input) return 1;
    if (enc->parsed() && !o.server) {
        // The packaged file must be JSON the game can read; refuse to package anything else.
        auto check = nlohmann::json::parse(*input, nullptr, false);
        if (!check.is_object()) {
            std::cerr << "coinpusher-config: the input is not one JSON object\n";
            return 1;
        }
    }
    auto output = Run(enc->parsed(), o, *input);
    engine::Log::RemoveListener(listener);
    if (!output) return 1;
    return WriteAll(o.out, *output) ? 0 : 2;
}
