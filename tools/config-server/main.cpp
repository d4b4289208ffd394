// coinpusher-config-server: the game's configuration server, for play on the desktop and tests.
//
//   coinpusher-config-server --port N --answer FILE            serve FILE's bytes as they are
//   coinpusher-config-server --port N --plain FILE --key KEY   encipher FILE into {"data":"..."} first
//
// It answers GET requests at --path (default "/config", the path of the packaged "json_url") and
// 404 elsewhere. It listens on --host (default the loopback address). With --port 0 it picks a
// free port. Its first line on stdout is "listening on PORT". SIGTERM or SIGINT stops it.
#include "game/config/ConfigCipher.h"

#include "common/ServeUntilStopped.h"

#include "engine/core/Log.h"

#include <CLI/CLI.hpp>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>
#include <iterator>

namespace {

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        std::cerr << "coinpusher-config-server: cannot read " << path << "\n";
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

std::optional<std::string> KeyFromConfig(const std::string& path) {
    auto text = ReadFile(path);
    if (!text) return std::nullopt;
    auto node = nlohmann::json::parse(*text, nullptr, false);
    auto pointer = nlohmann::json::json_pointer("/libs/data_eye/info_pkey");
    if (!node.is_object() || !node.contains(pointer) || !node[pointer].is_string()) {
        std::cerr << "coinpusher-config-server: " << path << " has no text at libs.data_eye.info_pkey\n";
        return std::nullopt;
    }
    return node[pointer].get<std::string>();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Serves the coin pusher's enciphered configuration answer"};
    int port = 0;
    std::string host = "127.0.0.1";
    std::string path = "/config";
    std::string answerFile;
    std::string plainFile;
    std::string key;
    std::string configFile;
    int status = 200;
    app.add_option("--port", port, "port to listen on; 0 picks a free one")->required()->check(CLI::Range(0, 65535));
    app.add_option("--host", host, "address to listen on")->capture_default_str();
    app.add_option("--path", path, "path the answer is served at")->capture_default_str();
    auto* answerOpt = app.add_option("--answer", answerFile, "file whose bytes are the answer, already enciphered");
    auto* plainOpt = app.add_option("--plain", plainFile, "plain JSON to encipher with the answer cipher");
    answerOpt->excludes(plainOpt);
    app.add_option("--key", key, "answer key for --plain (16, 24 or 32 bytes)");
    app.add_option("--config", configFile, "plain packaged configuration to take the answer key from");
    app.add_option("--status", status, "HTTP status of the answer")->capture_default_str()->check(CLI::Range(100, 599));
    CLI11_PARSE(app, argc, argv);

    engine::Log::SetOutputEnabled(false);
    engine::Log::AddListener([](engine::LogLevel, const std::string& line) {
        std::cerr << "coinpusher-config-server: " << line << "\n";
    });

    std::string answer;
    if (!answerFile.empty()) {
        auto bytes = ReadFile(answerFile);
        if (!bytes) return 1;
        answer = std::move(*bytes);
    } else if (!plainFile.empty()) {
        if (key.empty() && !configFile.empty()) {
            auto fromConfig = KeyFromConfig(configFile);
            if (!fromConfig) return 1;
            key = *fromConfig;
        }
        if (key.empty()) {
            std::cerr << "coinpusher-config-server: --plain needs --key KEY or --config FILE\n";
            return 1;
        }
        auto plain = ReadFile(plainFile);
        if (!plain) return 1;
        auto data = ConfigCipher::EncryptServer(*plain, key);
        if (!data) return 1;
        answer = nlohmann::json{{"data", *data}}.dump();
    } else {
        std::cerr << "coinpusher-config-server: give --answer FILE or --plain FILE\n";
        return 1;
    }

    httplib::Server server;
    server.Get(path, [&answer, status](const httplib::Request& req, httplib::Response& res) {
        res.status = status;
        res.set_content(answer, "application/json");
        std::cerr << "coinpusher-config-server: GET " << req.path << " -> " << status << "\n";
    });

    return ServeUntilStopped(server, host, port, "coinpusher-config-server");
}
