#pragma once
// The event collector (tools/collector) for a test: started on a free loopback port with its own
// output file, stopped and started again on the same port, its received events read back.
//
//   Collector collector;
//   sdk::AnalyticsSdk::SetServerUrlOverride(collector.Url());
//   ...
//   EXPECT_TRUE(collector.WaitFor([](auto& got) { return got.size() == 12; }));
#include "support/ChildProcess.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class Collector {
public:
    explicit Collector(std::vector<std::string> extraArgs = {}) : extra_(std::move(extraArgs)) { Start(); }

    bool started() const { return server_ && server_->started(); }
    int port() const { return port_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/collect"; }
    const std::filesystem::path& OutFile() const { return out_; }

    // Starts it (again, on the port it had).
    bool Start() {
        std::vector<std::string> args{"--out", out_.string()};
        args.insert(args.end(), extra_.begin(), extra_.end());
        server_ = std::make_unique<configtest::ToolServer>("coinpusher-collector", args, port_);
        if (server_->started()) port_ = server_->port();
        return server_->started();
    }
    void Stop() { server_.reset(); }

    // Every event line received so far.
    std::vector<nlohmann::json> Received() const {
        std::vector<nlohmann::json> events;
        std::ifstream in(out_);
        std::string line;
        while (std::getline(in, line)) {
            auto event = nlohmann::json::parse(line, nullptr, false);
            if (event.is_object()) events.push_back(std::move(event));
        }
        return events;
    }

    // Calls `pump` (a frame of the game, say) until `done(Received())` holds, for at most `seconds` of real time.
    bool WaitFor(const std::function<bool(const std::vector<nlohmann::json>&)>& done,
                 const std::function<void()>& pump = [] {}, double seconds = 20.0) const {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            if (done(Received())) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

private:
    TempDir dir_{"coinpusher-collector"};
    std::filesystem::path out_ = dir_ / "received.jsonl";
    std::vector<std::string> extra_;
    int port_ = 0;
    std::unique_ptr<configtest::ToolServer> server_;
};
